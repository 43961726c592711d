/*
 * Checks how one command drives the widgets and actions bound to it. Clicks and likes must reach
 * the command's signal, which the fixture counts, and changes of the flags must reach the bound
 * controls. Two small widgets stand in for controls that are told about editing or liking through
 * an interface.
 */
#include "commands/command.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "commands/controls.h"
#include "support/app_test.h"

namespace {

struct Panel final : QWidget, EditableControl {
  void setEditable(bool value) override { editable = value; }
  bool editable = true;
};

struct Item final : QWidget, LikeableControl {
  void connectLike(std::function<void()> handler) override { like = std::move(handler); }
  std::function<void()> like;
};

class BoundControls : public AppTest {
 protected:
  BoundControls() {
    QObject::connect(&command_, &Command::act, [this] { ++runs_; });
  }

  Command command_{{.name = "Test", .title = "OK", .tooltip = "Does it", .setButtonText = true}};
  int runs_ = 0;
};

TEST_F(BoundControls, RunTheCommandOnlyWhileItIsActive) {
  QPushButton button;
  QCheckBox box;
  Item item;
  for (QWidget* widget : std::initializer_list<QWidget*>{&button, &box, &item}) command_.addWidget(widget);
  EXPECT_EQ(button.text(), "OK");
  EXPECT_EQ(item.toolTip(), "Does it");

  for (const bool active : {false, true}) {
    command_.setFlags({.active = active, .enabled = true});
    button.click();
    box.click();
    item.like();
    // The three controls trigger the command once apiece, so the count goes from 0 to 3 when it
    // becomes active.
    EXPECT_EQ(runs_, active ? 3 : 0);
  }
}

TEST_F(BoundControls, FollowTheEnabledFlagUntilTheyAreRemovedOrDestroyed) {
  command_.setFlags({.enabled = true});
  QWidget kept, removed;
  Panel panel;
  QAction action;
  auto shortLived = std::make_unique<QPushButton>();
  // One widget is added twice, and a single removal must undo both.
  for (QWidget* widget : std::initializer_list<QWidget*>{shortLived.get(), &removed, &kept, &removed, &panel}) {
    command_.addWidget(widget);
  }
  command_.addAction(new QAction(shortLived.get()));
  command_.addAction(&action);
  command_.removeWidget(&removed);
  // Takes the button and the action it owns with it; the flags set next must not reach either of
  // them.
  shortLived.reset();

  command_.setFlags({.active = true});
  // The panel is told that it is not editable but stays enabled as a widget, unlike the plain one.
  EXPECT_FALSE(kept.isEnabled() || action.isEnabled() || panel.editable);
  EXPECT_TRUE(removed.isEnabled() && panel.isEnabled());
}

}  // namespace
