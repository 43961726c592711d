#pragma once

#include <QWidget>

class Slider;
class TextEdit;

/// The numeric control of the tool panels: a caption, a slider and a text field.
class SliderTextInput : public QWidget {
  Q_OBJECT

 public:
  explicit SliderTextInput(const QString& caption);

  /// `origin` is the value from which the slider's fill is drawn.
  void setRange(float minimum, float maximum, float defaultValue, float origin);
  /// Clamps to the range and emits nothing.
  void setValue(float value);
  float value() const;
  void setControlsEnabled(bool enabled);

 signals:
  /// A drag reports its values without `saveForUndo` and its end without `changed`; a typed value has both.
  void valueAction(bool changed, bool saveForUndo);

 private slots:
  void handleSliderMoved();
  void handleSliderReleased();
  void handleSliderChange() { handleSliderReleased(); }
  void handleEditChange();

 private:
  void showValue();
  void emitValueAction(bool saveForUndo);

  Slider* slider_;
  TextEdit* edit_;
  float lastValue_ = -1'000'000;  ///< What the owner knows: the value last reported to it or given by it.
};
