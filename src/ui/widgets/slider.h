#pragma once

#include <QElapsedTimer>
#include <QWidget>

/// A horizontal slider for the mouse alone. Its fill runs from an origin to the handle, and a double press restores
/// the default.
class Slider : public QWidget {
  Q_OBJECT

 public:
  explicit Slider(QWidget* parent = nullptr);

  /// Also takes the default as the value.
  void setRange(float minimum, float maximum, float defaultValue, float origin);
  /// Clamps to the range and emits nothing.
  void setValue(float value);
  float value() const { return value_; }

 signals:
  void sliderMoved();
  void sliderReleased();
  void valueChanged();  ///< A double press has restored the default.

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Marker;

  /// Positions are x coordinates in the slider.
  float valueToPosition(float value) const;
  float positionToValue(float position) const;
  void dragTo(const QMouseEvent& event);

  Marker* handle_;
  QElapsedTimer sinceLastPress_;
  bool dragging_ = false;
  float minimum_ = 0;
  float maximum_ = 100;
  float default_ = 50;
  float origin_ = 50;
  float value_ = 50;
};
