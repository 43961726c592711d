/*
 * Finds a tool by the title in its header and works its controls with synthetic mouse events, as a
 * user would. Changes are observed apart from that: a test takes fields() before an action and
 * hands the result to changedSince() afterwards. A title or caption that matches nothing throws
 * instead of giving null, so lookups can be chained without checks.
 */
#include "support/ui/tool_session.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <stdexcept>

#include "commands/undo_manager.h"
#include "state/record_json.h"
#include "ui/tools/tool.h"
#include "ui/widgets/slider.h"
#include "ui/widgets/slider_text_input.h"

// A check box draws its own label; other controls are known by their accessible name.
QString captionOf(const QWidget& control) {
  const auto* box = qobject_cast<const QCheckBox*>(&control);
  return box ? box->text() : control.accessibleName();
}

nlohmann::json ToolSession::fields() {
  return nlohmann::json::parse(velantor::json::save("state", edit().state))["state"].flatten();
}

ToolSession::Paths ToolSession::changedSince(const nlohmann::json& before) {
  Paths paths;
  const nlohmann::json now = fields();
  for (const auto& [path, value] : now.items()) {
    // A path that is new counts as changed. One that has vanished does not, since only the present
    // paths are walked.
    if (!before.contains(path) || before[path] != value) paths.insert(path);
  }
  return paths;
}

void ToolSession::undo() { getManager<UndoManager>()->undo(); }
void ToolSession::redo() { getManager<UndoManager>()->redo(); }

ToolHeader& ToolSession::header(const QString& title) const {
  for (ToolHeader* header : window->findChildren<ToolHeader*>()) {
    if (header->titleLabel->text() == title) return *header;
  }
  throw std::invalid_argument("No tool " + title.toStdString());
}

// The header must be a direct child of its tool, or the cast throws.
Tool& ToolSession::tool(const QString& title) const { return dynamic_cast<Tool&>(*header(title).parent()); }

QList<QWidget*> ToolSession::controls(const QString& title) const {
  QList<QWidget*> found = tool(title).findChildren<QWidget*>();
  found.removeIf([&](QWidget* widget) {
    return widget->parent() == &header(title) ||
           !(widget->inherits("SliderTextInput") || widget->inherits("QCheckBox") || widget->inherits("QComboBox"));
  });
  return found;
}

QWidget& ToolSession::controlNamed(const QString& title, const QString& caption) const {
  for (QWidget* control : controls(title)) {
    if (captionOf(*control) == caption) return *control;
  }
  throw std::invalid_argument("No control " + caption.toStdString());
}

void ToolSession::unlock(const QString& title) const {
  // A checked box is left alone, because another click would switch the tool off again.
  if (QCheckBox& box = *header(title).onOffCheckBox; !box.isHidden() && !box.isChecked()) toggle(box);
  auto* profiles = qobject_cast<QComboBox*>(controls(title).front());
  if (profiles && profiles->itemText(0) == "Custom") pick(*profiles, 0);
}

void ToolSession::toggle(QAbstractButton& button) {
  // The indicator sits at the leading edge: x = 8, or x = 92 in a box 100 wide that is laid out
  // from right to left.
  const int x = button.layoutDirection() == Qt::RightToLeft ? button.width() - 8 : 8;
  QTest::mouseClick(&button, Qt::LeftButton, {}, {x, button.height() / 2});
}

void ToolSession::pick(QComboBox& box, int row) {
  // findText() gives -1 for an unknown text, which ends here before the list opens.
  ASSERT_GE(row, 0);
  QTest::mouseClick(&box, Qt::LeftButton, {}, {2, 2});
  QAbstractItemView& list = *box.view();
  ASSERT_TRUE(waitUntil([&] { return list.isVisible(); }));
  const QModelIndex item = box.model()->index(row, 0);
  // Scrolling comes before visualRect(), whose place must lie inside the viewport to be clicked.
  list.scrollTo(item);
  const QPoint place = list.visualRect(item).center();
  // A list ignores a click that follows the opening one without any movement.
  QMouseEvent move(QEvent::MouseMove, place, list.viewport()->mapToGlobal(place), Qt::NoButton, {}, {});
  QCoreApplication::sendEvent(list.viewport(), &move);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place);
}

void ToolSession::drag(SliderTextInput& slider) {
  auto* track = slider.findChild<Slider*>();
  QTest::mousePress(track, Qt::LeftButton, {}, {20, 12});
  for (const int x : {30, 40, 50}) QTest::mouseMove(track, {x, 12});
  QTest::mouseRelease(track, Qt::LeftButton, {}, {50, 12});
}
