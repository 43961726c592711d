/*
 * Drives the window manager's dialogs from request to callback. The fixture sets the delay to zero
 * and switches key processing on, and its shared callback appends whether a dialog was accepted to
 * a list. The tests answer the dialogs and compare that list, or watch the global key switch while
 * dialogs are nested or the editor is closing.
 */
#include "app/window_manager.h"

#include <QApplication>
#include <QTimer>

#include "app/ui_manager.h"
#include "support/app_test.h"

namespace {

class WindowManagerTest : public AppTest {
 protected:
  WindowManagerTest() {
    windows_->delay = {};
    keyProcessingEnabled = true;
  }

  std::shared_ptr<WindowManager> windows_ = getManager<WindowManager>();
  std::vector<bool> answers_;
  DialogCallback note_ = [this](const WindowResult& result) { answers_.push_back(result.accepted); };
};

TEST_F(WindowManagerTest, HandsTheAnswerToTheCallback) {
  windows_->showDialog(DialogType::ConfirmDeletePreset, note_);  // Dropped: there is no main window yet.
  mainWindow();
  // The empty name must count as a refusal, just as No does.
  for (const char* button : {"Yes", "No", ""}) {
    windows_->showDialog(DialogType::ConfirmDeletePreset, note_);
    EXPECT_EQ(answerMessageBox(button), "Do you want to delete the selected preset?");
  }
  windows_->postDialog(DialogType::UpdateQuestion, {"Now?"}, note_);
  EXPECT_EQ(answerMessageBox("Update"), "Now?");
  EXPECT_THAT(answers_, testing::ElementsAre(true, false, false, true));
}

TEST_F(WindowManagerTest, KeysStayOffUntilTheLastDialogHasClosed) {
  windows_->postDialog(DialogType::ErrorBox, {"below"});
  EXPECT_TRUE(answerDialog([&](QDialog& below) {
    EXPECT_EQ(below.windowTitle(), "Velantor Error");
    // Queued before runDialog blocks, so it fires inside the nested loop and closes the upper
    // dialog while the lower one is still open.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    windows_->runDialog({DialogType::InfoBox, {"on top"}});
    EXPECT_FALSE(keyProcessingEnabled);
  }));
  EXPECT_TRUE(keyProcessingEnabled);
}

TEST_F(WindowManagerTest, NoDialogActsOnceTheEditorIsClosing) {
  windows_->postDialog(DialogType::InfoBox, {"open"}, note_);
  EXPECT_TRUE(answerDialog([](QDialog&) { getManager<UIManager>()->requestExit(false); }));
  windows_->runDialog({DialogType::InfoBox, {"late"}, note_});
  EXPECT_FALSE(keyProcessingEnabled);
  // Neither the dialog open at the exit request nor the late one may report an answer.
  EXPECT_THAT(answers_, testing::IsEmpty());
}

}  // namespace
