#pragma once

#include <QWidget>

#include "base/subject.h"

class ButtonRowSwitch;
class QPushButton;
struct UIState;

/// The bar across the top of the window. Its buttons run commands and mirror the UI state.
class ToolbarPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit ToolbarPanel(QWidget* parent = nullptr);

  /// Binds the buttons to their commands and to the UI state. Call it once.
  void connect();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { updateButtonLayout(); }

 private:
  QPushButton* addIconButton(const char* styleClass);
  QPushButton* addIconSwitch(const char* styleClass);
  QPushButton* addTextButton(const char* text);
  void updateButtonLayout();
  void mirror(const UIState& state);

  ButtonRowSwitch* functionSwitch_;
  QPushButton* cancelButton_ = addTextButton("Cancel");
  QPushButton* okButton_ = addTextButton("OK");
  QPushButton* showHidePanelButton_ = addIconSwitch("showHidePanelButton");
  QPushButton* prefsButton_ = addIconButton("prefsButton");
  QPushButton* undoButton_ = addIconButton("undoButton");
  QPushButton* redoButton_ = addIconButton("redoButton");
  QPushButton* resetAllButton_ = addIconButton("resetAllButton");
  QPushButton* lastSettingsButton_ = addIconButton("lastSettingsButton");
  QPushButton* clippingButton_ = addIconSwitch("clippingButton");
  QPushButton* waveFormButton_ = addIconSwitch("waveFormButton");
  QPushButton* previewOriginalButton_ = addIconSwitch("previewOriginalButton");
  QPushButton* zoomModeButton_ = addIconSwitch("zoomModeButton");
  velantor::Subscription uiStates_;
};
