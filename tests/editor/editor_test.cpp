/*
 * Runs the built editor as a separate process on a real photograph and operates it with keys,
 * clicks and its log. The fixture prepares the film library, settings and picture before the
 * start. Results are read after the process has ended: exit code 1 means that the picture was
 * written, 0 that it was cancelled and 2 that the editor could not run or lost its display. The
 * failure tests change the picture, the environment or the folder and check that the file
 * survives.
 */
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>

#include "app/library/default_state.h"
#include "app/settings_manager.h"
#include "base/files.h"
#include "base/folders.h"
#include "state/preset_file.h"
#include "support/app_test.h"
#include "support/exiftool.h"
#include "support/pictures.h"
#include "support/running_editor.h"
#include "support/sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view could_not_load = "Could not load image";

QImage noise(QSize size = {131, 37}) { return noisePicture(size).convertToFormat(QImage::Format_RGB32); }

class EditorTest : public AppTest {
 protected:
  /// Starting the managers here leaves the editor a film library, a built program and settings with the log on.
  EditorTest() {
    startManagers();
    getManager<SettingsManager>()->save();
    EXPECT_TRUE(noise().save(QString::fromStdString(photo_)));
  }

  QImage savedPicture() const { return QImage(QString::fromStdString(photo_)); }

  /// The editor tells of a failure and stays open; Return does nothing, or where the photograph could not be opened
  /// tells that there is no picture to save, and Cancel leaves the file as it was.
  void expectOnlyCancelRemains(const std::string& logged, const QMap<QString, QString>& environment = {}) {
    const std::string before = bytesOf(photo_);
    RunningEditor editor(photo_, environment);
    // Waiting for both lines puts the error and the loading of the picture behind the test before
    // it touches the window.
    ASSERT_TRUE(editor.waitForLog(logged) && editor.waitForLog("Loading pending image"));
    ASSERT_TRUE(editor.dismissErrorBox());
    editor.press("Return");
    if (logged == could_not_load) {
      ASSERT_TRUE(editor.waitForLog("No picture to save"));
      ASSERT_TRUE(editor.dismissErrorBox());
    }
    editor.clickCancel();
    EXPECT_EQ(editor.exitCode(), 0);
    // Compared inside EXPECT_TRUE, so a failure does not print the contents of the picture.
    EXPECT_TRUE(bytesOf(photo_) == before);
  }

  const std::string folder_ = velantor::test::make_folder();
  const std::string photo_ = folder_ + "/моё фото.png";
};

TEST_F(EditorTest, WithEverythingOffReturnGivesBackTheSamePixelsAndMetadata) {
  // Written before the editor starts, which then takes up this state as its last session.
  PresetEntry session(makeDefaultStateRecord());
  session.record.state.film.enabled = session.record.state.print_options.enabled = false;
  ASSERT_TRUE(writePresetFile(session, velantor::lastStateFilePath()));
  // Orientation 5 asks viewers to mirror and turn the picture. The tag must be kept and the pixels
  // left unturned, which the unequal sides of 131 and 37 would reveal.
  exiftool(photo_, {"-EXIF:Orientation=5", "-XMP:Title=Noise"});

  RunningEditor editor(photo_);
  ASSERT_TRUE(editor.waitForPreview());
  editor.press("Return");
  EXPECT_EQ(editor.exitCode(), 1);
  EXPECT_EQ(savedPicture(), noise());
  EXPECT_EQ(exiftool(photo_, {"-s3", "-EXIF:Orientation", "-XMP:Title"}), "5\nNoise\n");
}

TEST_F(EditorTest, ReturnWritesTheDefaultLookAndALateCancelChangesNothing) {
  RunningEditor editor(photo_);
  ASSERT_TRUE(editor.waitForPreview());
  editor.press("Return");
  // The click comes after Return and must change neither the exit code nor the written file.
  editor.clickCancel();
  EXPECT_EQ(editor.exitCode(), 1);
  EXPECT_EQ(savedPicture().size(), noise().size());
  EXPECT_NE(savedPicture(), noise());
}

TEST_F(EditorTest, CancelKeepsTheFileAndStoresTheSession) {
  const std::string before = bytesOf(photo_);
  RunningEditor editor(photo_);
  ASSERT_TRUE(editor.waitForPreview());
  editor.clickCancel();
  EXPECT_EQ(editor.exitCode(), 0);
  EXPECT_TRUE(bytesOf(photo_) == before);

  PresetEntry session;
  EXPECT_TRUE(readPresetFile(session, velantor::lastStateFilePath()));
  // A separate object that reads the stored file, so it shows what the editor's process saved and
  // not what this process holds.
  SettingsManager settings;
  settings.load();
  EXPECT_EQ(settings.windowWidth, 1820);
}

TEST_F(EditorTest, AfterAFailedWriteTheUserCanTryAgain) {
  RunningEditor editor(photo_);
  ASSERT_TRUE(editor.waitForPreview());
  // The picture is already loaded, so only the write meets the missing folder. Renaming it back
  // restores the same path for the second attempt.
  fs::rename(folder_, folder_ + " unplugged");
  editor.press("Return");
  ASSERT_TRUE(editor.dismissErrorBox());
  fs::rename(folder_ + " unplugged", folder_);
  EXPECT_EQ(savedPicture(), noise());

  editor.press("Return");
  EXPECT_EQ(editor.exitCode(), 1);
  EXPECT_NE(savedPicture(), noise());
}

TEST_F(EditorTest, ReportsAFileThatIsNoPicture) {
  ASSERT_FALSE(velantor::replace_file(photo_, "no picture"));
  expectOnlyCancelRemains(std::string(could_not_load));
}

TEST_F(EditorTest, ReportsAPictureThatIsTooWideForTheDevice) {
  // Few pixels but an extreme width, so it is the side length and not the amount of memory that
  // the device refuses.
  ASSERT_TRUE(noise({300'000, 1}).save(QString::fromStdString(photo_)));
  expectOnlyCancelRemains(std::string(could_not_load));
}

TEST_F(EditorTest, OpensWithoutOpenCl) {
  const QString noDrivers = QString::fromStdString(velantor::test::make_folder());
  // The OpenCL loader looks for its drivers in the folder named here, and an empty one leaves it
  // without a device.
  expectOnlyCancelRemains("Raising error: gpu device not selected", {{"OCL_ICD_VENDORS", noDrivers}});
}

TEST_F(EditorTest, OpensWhenTheProgramCannotBeBuilt) {
  if (getManager<SettingsManager>()->deviceId.find("pthread") == std::string::npos) GTEST_SKIP() << "Needs PoCL";
  fs::remove(velantor::gpuCacheFolder());  // The link to the shared cache.
  // Without the cache the program has to be compiled, and this definition turns every return in it
  // into a syntax error.
  expectOnlyCancelRemains("Raising error: gpu processing error", {{"POCL_EXTRA_BUILD_FLAGS", "-Dreturn=@"}});
}

TEST_F(EditorTest, EndsWith2WhenTheDisplayGoesAway) {
  RunningEditor editor(photo_);
  ASSERT_TRUE(editor.waitForPreview());
  // Takes the display from a running editor, which must still end with a code of its own.
  editor.stopDisplay();
  EXPECT_EQ(editor.exitCode(), 2);
}

TEST_F(EditorTest, EndsWith2WithoutADisplay) {
  RunningEditor editor(photo_, {{"DISPLAY", ""}});
  EXPECT_EQ(editor.exitCode(), 2);
  EXPECT_THAT(editor.output(), testing::HasSubstr("Velantor cannot run"));
}

TEST_F(EditorTest, OutlivesAHostThatStopsReadingItsOutput) {
  QProcess editor;
  // Runs in the child before the editor starts. Standard error becomes a pipe whose reading end is
  // closed, so writing to it fails with a broken pipe.
  editor.setChildProcessModifier([] {
    int ends[2];
    if (pipe(ends) == 0 && close(ends[0]) == 0) dup2(ends[1], STDERR_FILENO);
  });
  // A platform plugin that does not exist makes Qt fail at once and report it on that broken
  // output; the editor must still end with 2.
  editor.start(QCoreApplication::applicationDirPath() + "/velantor", {"-platform", "missing"});
  ASSERT_TRUE(editor.waitForFinished(-1));
  EXPECT_EQ(editor.exitCode(), 2);
}

}  // namespace
