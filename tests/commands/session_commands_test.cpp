/*
 * Follows a session from an opened picture to its end: applying, cancelling, failing and updating
 * the film library. The Apply tests compare the bytes or pixels of the file before and after a
 * command, together with the exit code and the close requests that the fake window recorded. The
 * library tests start without films and let the updater supply them, which takes place while the
 * event loop runs.
 */
#include <QCoreApplication>

#include "app/error_manager.h"
#include "app/integrity_manager.h"
#include "app/library/film_profile_manager.h"
#include "app/render/render_manager.h"
#include "support/commands_test.h"
#include "support/pictures.h"
#include "support/sandbox.h"

namespace {

using testing::HasSubstr;

QImage gradient() {
  // At the far corner red is 4 * 63 = 252 and green 5 * 47 = 235, so neither overflows a byte;
  // blue wraps by the modulo.
  return generatePicture({64, 48}, [](int x, int y) { return qRgb(4 * x, 5 * y, (x * y) % 256); })
      .convertToFormat(QImage::Format_RGB32);
}

using Apply = CommandsTest;

TEST_F(Apply, DoesNothingWithoutAPicture) {
  commands().execute("ApplyPlugin");
  EXPECT_EQ(mainWindow().closeRequests, 0);
}

TEST_F(Apply, WritesTheNewestEditOnceAndDecidesTheExitCode) {
  const std::string path = openPicture(gradient());
  // Taken before the reset, to show later that this older render is not what gets written.
  const QImage withFilm = getManager<RenderManager>()->outputImage();
  // Resetting switches the film off, so the newest edit must give back the source pixels. Apply
  // follows without a wait and may not write the render that was current before.
  commands().execute("ResetAll");
  commands().execute("ApplyPlugin");
  const QImage written = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(written, gradient());
  EXPECT_NE(written, withFilm.convertToFormat(QImage::Format_RGB32));

  const std::string bytes = bytesOf(path);
  // The first Apply is final: a changed edit, a second Apply and a Cancel alter neither the file
  // nor the exit code.
  for (const char* command : {"RestoreLastSession", "ApplyPlugin", "CancelPlugin"}) commands().execute(command);
  EXPECT_EQ(bytesOf(path), bytes);
  EXPECT_EQ(mainWindow().exitCode, 1);
}

TEST_F(Apply, WritesNothingAfterCancel) {
  const std::string path = openPicture(gradient());
  const std::string bytes = bytesOf(path);
  commands().execute("CancelPlugin");
  commands().execute("ApplyPlugin");
  EXPECT_EQ(bytesOf(path), bytes);
  EXPECT_EQ(mainWindow().exitCode, 0);
}

TEST_F(Apply, CanBeTriedAgainAfterAFailedWrite) {
  const std::string path = openPicture(gradient());
  const std::string bytes = bytesOf(path);
  {
    const velantor::test::FullDisk full(100);
    commands().execute("ApplyPlugin");
  }
  // The message must name the file, and the failed attempt must leave both the old bytes and the
  // open window.
  EXPECT_THAT(answerMessageBox(), HasSubstr(path));
  EXPECT_EQ(bytesOf(path), bytes);
  EXPECT_EQ(mainWindow().closeRequests, 0);

  // Goes through the key this time, which also shows that the command is enabled again.
  EXPECT_TRUE(press(Qt::Key_Return));
  EXPECT_NE(bytesOf(path), bytes);
  EXPECT_EQ(mainWindow().exitCode, 1);
}

TEST_F(Apply, LeavesOnlyCancelAfterAFailedRender) {
  const std::string path = openPicture(gradient());
  const std::string bytes = bytesOf(path);
  // A cube that no device can hold. The preview has rendered well, so there is an older picture to write by mistake.
  edit().state.input.space.transform_lut = {.is_identity = false, .inverse = {.enabled = 1, .size = 1 << 20}};
  commands().execute("ApplyPlugin");
  ASSERT_EQ(mainWindow().closeRequests, 0);
  EXPECT_THAT(answerMessageBox(), HasSubstr("A GPU operation error has occurred."));

  // Removes the cause of the failure. Apply must stay disabled all the same, and calling it
  // directly must not write the earlier picture.
  edit().state.input.space = velantor::StreamSpace::by_pass();
  EXPECT_FALSE(commands().getCommand("ApplyPlugin")->flags().enabled);
  commands().execute("ApplyPlugin");
  EXPECT_EQ(bytesOf(path), bytes);
  EXPECT_EQ(mainWindow().closeRequests, 0);
  EXPECT_TRUE(commands().getCommand("CancelPlugin")->flags().enabled);
}

using Update = CommandsTest;

TEST_F(Update, SaysWhyItFailed) {
  qputenv("XDG_DATA_HOME", "/dev/null");  // For the updater: the editor's library is open already.
  commands().execute("LaunchMoskarin");
  EXPECT_THAT(answerMessageBox(), HasSubstr("Cannot write to /dev/null"));
}

struct EmptyLibrary : CommandsTest {
  EmptyLibrary() : CommandsTest(Films::none) {}
};

TEST_F(EmptyLibrary, TheUpdaterFillsItAndTheEditGetsTheFirstFilm) {
  ASSERT_TRUE(getManager<RenderManager>()->initWithImage(gradient()));
  // The picture loads without films, and the missing library brings up the question instead of an
  // error from the loader.
  EXPECT_THAT(answerMessageBox("Update"), HasSubstr("need to be updated"));
  const auto films = getManager<FilmProfileManager>();
  // The update runs beside the test, so the films appear only after some turns of the event loop.
  ASSERT_TRUE(waitUntil([&] { return films->hasProfiles(); }));

  // The edit had no film to refer to, so it takes the first one of the new list.
  EXPECT_EQ(edit().state.film.profile.id, films->filmList()[0].id);
  EXPECT_EQ(uiState().functionPanel, "Function Panel Profiles");
  EXPECT_TRUE(commands().getCommand("ApplyPlugin")->flags().enabled);
}

TEST_F(EmptyLibrary, AGateAskedBeforeTheReloadDoesNotBringTheErrorBack) {
  const auto integrity = getManager<IntegrityManager>();
  const auto errors = getManager<ErrorManager>();
  integrity->readyOrResolve();  // Raises the error, which asks the question.
  EXPECT_THAT(answerMessageBox("Later"), HasSubstr("need to be updated"));
  mainWindow().started = false;  // A question that came back would wait for an answer, and the test with it.

  commands().execute("LaunchMoskarin");
  // A paint or a timer that was due before the reload asks the gate while the library is still empty.
  EXPECT_FALSE(integrity->readyOrResolve());
  const auto films = getManager<FilmProfileManager>();
  ASSERT_TRUE(waitUntil([&] { return films->hasProfiles(); }));
  // Lets events that are still queued run, so that an error raised late would show in the checks
  // below.
  QCoreApplication::processEvents();

  EXPECT_EQ(errors->findError(ErrorManager::codeFilmProfilesNotReady), nullptr);
  EXPECT_TRUE(integrity->readyOrResolve());
}

}  // namespace
