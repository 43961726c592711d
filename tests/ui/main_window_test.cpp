/*
 * Checks the editor as a whole, from the first dialog to the exit code. Tests of a missing library
 * or an unusable photograph call launch() and answer the message boxes themselves; the others call
 * open(), which returns after the first render. Leaving only records a result, which
 * QApplication::exec() then returns: 1 after OK, 0 after Cancel or closing the window. Tests of
 * what lasts between sessions call shutDown() and start again on the same data.
 */
#include <QComboBox>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "app/library/film_profile_manager.h"
#include "app/render/device_manager.h"
#include "app/render/render_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "base/files.h"
#include "commands/undo_manager.h"
#include "gpu/histogram.h"
#include "support/film_library.h"
#include "support/pictures.h"
#include "support/ui/editor_session.h"
#include "ui/lists/thumbnail_image.h"
#include "ui/panels/utility_panel.h"

namespace {

using Window = EditorSession;

TEST_F(Window, AnEmptyLibraryIsUpdatedOnRequestAndThePhotographRendered) {
  launch();
  ASSERT_TRUE(answerDialog([&](QDialog& question) {
    // OK stays disabled as long as there is no rendered picture to save.
    EXPECT_FALSE(button("OK")->isEnabled());
    click("Update", &question);
  }));
  settle();

  EXPECT_TRUE(button("OK")->isEnabled());
  const auto render = getManager<RenderManager>();
  // The output has to differ from the input, which shows that a film was applied and the
  // photograph not just passed through.
  EXPECT_NE(render->outputImage(), render->inputImage());
  const QImage screen = preview();
  // Well above black, so an empty dark canvas does not pass for a picture.
  EXPECT_GT(screen.pixelColor(screen.rect().center()).lightness(), 60);
}

TEST_F(Window, AnUpdateThatWasPutOffIsMadeFromTheSettings) {
  launch();
  EXPECT_THAT(answerMessageBox("Later"), testing::StartsWith("Velantor Film Profiles need to be updated!"));
  // Waits for readiness first; otherwise the next check could pass merely because it came too
  // early.
  ASSERT_TRUE(waitUntil([] { return getManager<RenderManager>()->isReady(); }));
  EXPECT_FALSE(getManager<RenderManager>()->hasRendered());

  velantor::test::install_film_library();  // Spares the updater the baking.
  click("prefsButton");
  click("Update film profiles");
  settle();
  EXPECT_TRUE(button("OK")->isEnabled());
}

TEST_F(Window, ASessionWithoutALibraryDoesNotLeaveTheNextWithoutAFilm) {
  launch();
  answerMessageBox("Later");
  click("Cancel");
  // Runs the loop so that the first session ends by its own exit and not just by destruction.
  QApplication::exec();
  shutDown();

  open();
  // The first session had no film to remember, so the second must fall back to the first profile
  // of the library.
  EXPECT_EQ(edit().captions.film_caption, getManager<FilmProfileManager>()->firstProfileCaption());
}

TEST_F(Window, AFileThatIsNoPictureIsReportedAndLeftAlone) {
  // The result is true on failure, hence the reversed check.
  ASSERT_FALSE(velantor::replace_file(photoPath, "not a picture"));
  velantor::test::install_film_library();
  launch();
  EXPECT_THAT(answerMessageBox(), testing::HasSubstr(photoPath));
  // The canvas and the thumbnails say that there is no picture, and OK says why it saves none.
  const auto* noPicture = find<QLabel>("noPicture");
  ASSERT_TRUE(waitUntil([&] { return noPicture->isVisible(); }));
  EXPECT_THAT(noPicture->text().toStdString(), testing::HasSubstr("Cancel leaves the file as it was."));
  EXPECT_EQ(ThumbnailImage::waitingWords(), "No picture");
  // Queued, so that answerMessageBox() is already waiting when the key arrives.
  QTimer::singleShot(0, [&] { press(Qt::Key_Return); });
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("There is no picture to save"));
  window->close();
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(bytesOf(photoPath), "not a picture");
}

/// A panorama one row high, as long as the graphics device takes and `more` pixels longer, over the photograph.
int writePanorama(const std::string& path, int more) {
  const int largest = getManager<DeviceManager>()->largestPictureSide();
  QImage panorama(largest + more, 48, QImage::Format_RGB888);
  panorama.fill(QColor(150, 120, 90));
  // A limit of 0 would make no usable picture, so it stops the test here, as a failed save does.
  if (largest == 0 || !panorama.save(QString::fromStdString(path), "JPEG")) throw std::runtime_error("No panorama");
  return largest;
}

TEST_F(Window, APanoramaLongerThanTheDeviceTakesIsRefusedWhenItOpens) {
  // Done before launch(), which hands the application a pointer into this string.
  photoPath.replace(photoPath.rfind(".png"), 4, ".jpg");
  velantor::test::install_film_library();
  launch();
  // The editor already has the path, but the file is written only now, because the limit comes
  // from the device manager of the running editor.
  const int largest = writePanorama(photoPath, 1);
  const std::string bytes = bytesOf(photoPath);
  EXPECT_THAT(answerMessageBox(),
              testing::HasSubstr(std::to_string(largest + 1) + " x 48 pixels, and the graphics device takes at most " +
                                 std::to_string(largest) + " pixels a side."));
  QTimer::singleShot(0, [&] { press(Qt::Key_Return); });
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("There is no picture to save"));
  window->close();
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(bytesOf(photoPath), bytes);
}

TEST_F(Window, APanoramaAsLongAsTheDeviceTakesIsRenderedAndSaved) {
  photoPath.replace(photoPath.rfind(".png"), 4, ".jpg");
  velantor::test::install_film_library();
  launch();
  const int largest = writePanorama(photoPath, 0);
  settle();
  click("OK");
  EXPECT_EQ(QApplication::exec(), 1);
  // The reader takes the size from the file's header. The full length shows that the saved picture
  // was not scaled down.
  EXPECT_EQ(QImageReader(QString::fromStdString(photoPath)).size(), QSize(largest, 48));
}

TEST_F(Window, AFileThatOkCannotWriteIsToldOfWhenItOpensAndAgainAtOk) {
  // One white pixel, as the standard lays out a GIF file.
  const std::string gif("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
  photoPath.replace(photoPath.rfind(".png"), 4, ".gif");
  ASSERT_FALSE(velantor::replace_file(photoPath, gif));
  velantor::test::install_film_library();
  launch();
  const std::string atOpen = answerMessageBox();
  EXPECT_THAT(atOpen, testing::HasSubstr("Velantor cannot write GIF files."));
  ASSERT_TRUE(waitUntil([] { return getManager<RenderManager>()->hasRendered(); }));  // The user can still look.

  // The refusal at OK opens its box while the key is still being delivered.
  QTimer::singleShot(0, [&] { press(Qt::Key_Return); });
  const std::string atOk = answerMessageBox();
  // Compares the messages from "Details:" on, as their openings may differ. substr() throws when
  // that word is missing, so a message without a reason fails the test.
  const auto reason = [](const std::string& message) { return message.substr(message.find("Details:")); };
  EXPECT_EQ(reason(atOk), reason(atOpen));
  // The refusal has not ended the session, so Cancel still decides the exit code and leaves the
  // file as it was.
  click("Cancel");
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(bytesOf(photoPath), gif);
}

TEST_F(Window, TheFirstWayOutDecidesTheExitCode) {
  open();
  // All three ways out are taken before the event loop starts. The result of the first has to be
  // kept until exec() and must not be replaced by the later ones.
  click("OK");
  click("Cancel");
  window->close();
  EXPECT_EQ(QApplication::exec(), 1);
}

TEST_F(Window, TheNextRunHasTheEditAndThePanelsOfThisOne) {
  open();
  // Written straight into the edit without a commit, so it lasts only if leaving the editor saves
  // the current state.
  edit().state.input.wb.temperature.value = 40;
  click("waveFormButton");
  click("Cancel");
  EXPECT_EQ(QApplication::exec(), 0);
  shutDown();

  open();
  EXPECT_EQ(edit().state.input.wb.temperature.value, 40);
  EXPECT_FALSE(find<UtilityPanel>()->isVisible());

  // Restoring the edit is one step, which undo takes back to the edit that the editor began with.
  EXPECT_TRUE(button("undoButton")->isEnabled());
  press(Qt::Key_Z);
  EXPECT_EQ(edit().state.input.wb.temperature.value, 0);
  // One undo has used up the whole history, so restoring the edit cannot have added more than one
  // step.
  EXPECT_FALSE(getManager<UndoManager>()->canUndo());
  click("redoButton");
  EXPECT_EQ(edit().state.input.wb.temperature.value, 40);
  EXPECT_FALSE(getManager<UndoManager>()->canRedo());
}

TEST_F(Window, ComingBackFromTheTaskBarKeepsTheRedoSteps) {
  open();
  // R makes an edit and Z takes it back, which leaves a step to redo.
  press(Qt::Key_R);
  press(Qt::Key_Z);
  ASSERT_TRUE(getManager<UndoManager>()->canRedo());

  bool committed = false;
  const auto edits =
      getManager<RenderQueueManager>()->getStateObservable().subscribe([&](const StateRecord&) { committed = true; });
  window->hide();
  window->show();
  // Showing the window commits the edit again. The check has to wait for that commit, since it is
  // what could clear the redo steps.
  ASSERT_TRUE(waitUntil([&] { return committed; }));
  EXPECT_TRUE(getManager<UndoManager>()->canRedo());
}

TEST_F(Window, AHeldKeyRunsItsCommandOnce) {
  open();
  // A real press, then a release and a press marked as repeats, then the real release: the
  // sequence of a key held down. Were the repeat obeyed, the panel would be toggled twice and be
  // visible again.
  QTest::keyPress(window->windowHandle(), Qt::Key_I);
  for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
    QKeyEvent repeat(type, Qt::Key_I, {}, "i", true);
    QCoreApplication::sendEvent(window.get(), &repeat);
  }
  QTest::keyRelease(window->windowHandle(), Qt::Key_I);
  EXPECT_FALSE(find<UtilityPanel>()->isVisible());
  EXPECT_FALSE(button("waveFormButton")->isChecked());

  // A fresh press works as before, so the real release has ended the hold.
  press(Qt::Key_I);
  EXPECT_TRUE(find<UtilityPanel>()->isVisible());
}

TEST_F(Window, HoldingSpaceOpensNoListAndEndsWhenAnotherWindowTookItsRelease) {
  open();
  auto* box = find<QComboBox>();
  // With the focus on a combo box, Space would normally open its list, and the repeat is sent
  // straight to the box to try just that.
  box->setFocus();
  QTest::keyPress(window->windowHandle(), Qt::Key_Space);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, {}, " ", true);
  QCoreApplication::sendEvent(box, &repeat);
  EXPECT_TRUE(uiState().previewOriginal);
  ASSERT_FALSE(QApplication::activePopupWidget());

  // No release is ever sent. Becoming active again has to end the view of the original by itself.
  QEvent comingBack(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window.get(), &comingBack);
  EXPECT_FALSE(uiState().previewOriginal);
}

TEST_F(Window, TooltipsFollowTheirSetting) {
  open();
  // Off comes first, so that a tooltip left from the other round cannot be mistaken for a new one.
  for (const bool wanted : {false, true}) {
    getManager<SettingsManager>()->showTooltips = wanted;
    QHelpEvent hover(QEvent::ToolTip, {5, 5}, {5, 5});
    QCoreApplication::sendEvent(button("OK"), &hover);
    EXPECT_EQ(QToolTip::isVisible(), wanted);
  }
}

TEST_F(Window, TheHistogramPeaksWhereTheGreyOfThePhotographLies) {
  // Replaces the picture before the editor opens it. A single grey gathers the counts around one
  // peak.
  flatPicture({64, 48}, QColor(128, 128, 128)).save(QString::fromStdString(photoPath));
  open();

  const QImage drawn = find<UtilityPanel>()->grab().toImage();
  // Takes x as a fraction of the width and looks 10 pixels above the bottom edge. The top left
  // corner serves as the background colour.
  const auto inked = [&](double x) { return drawn.pixel(x * drawn.width(), drawn.height() - 10) != drawn.pixel(0, 0); };
  const auto counts = getManager<RenderManager>()->histogram()->get_channel(3);
  const auto peak = std::ranges::max_element(counts) - counts.begin();
  EXPECT_TRUE(inked(peak / 255.0));
  // For a peak at 128 the two places are 128 / 255 = 0.50 and 168 / 255 = 0.66 of the width. The
  // second must be bare, which a histogram filled all over would not pass.
  EXPECT_FALSE(inked((peak + 40) / 255.0));
}

}  // namespace
