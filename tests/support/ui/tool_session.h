#pragma once

#include <QComboBox>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "state/state_record.h"
#include "support/ui/editor_session.h"

class SliderTextInput;
class Tool;
class ToolHeader;

/// An open editor, with the means to operate its tools by mouse and to see which fields of the edit change.
class ToolSession : public EditorSession {
 protected:
  using Paths = std::set<std::string>;

  void SetUp() override { open(); }

  /// Every saved field of the edit under its path, such as "/expand/blacks/value".
  static nlohmann::json fields();
  static Paths changedSince(const nlohmann::json& before);
  static void undo();
  static void redo();

  Tool& tool(const QString& title) const;
  ToolHeader& header(const QString& title) const;
  /// The tool's sliders, check boxes and combo boxes in the order of the screen, without those of its header.
  QList<QWidget*> controls(const QString& title) const;
  template <class Control>
  Control& control(const QString& title, const QString& caption) const {
    return dynamic_cast<Control&>(controlNamed(title, caption));
  }
  /// Switches the tool on and shows all its controls.
  void unlock(const QString& title) const;

  static void toggle(QAbstractButton& button);
  static void pick(QComboBox& box, int row);
  static void pick(QComboBox& box, const QString& text) { pick(box, box.findText(text)); }
  /// Presses near the left end and releases at a third of the track.
  static void drag(SliderTextInput& slider);

 private:
  QWidget& controlNamed(const QString& title, const QString& caption) const;
};

/// What the user reads beside a control.
QString captionOf(const QWidget& control);
