/*
 * Drives the settings page inside a running editor session and compares what the user does with
 * what ends up on screen and on disk. Each test calls open() first, then brings up the page
 * through its button or the S key, and only then looks for widgets on it. Option values are read
 * back with saved(), which parses the settings file anew, so a value held only in memory does not
 * pass. Colours are taken from a grab of the whole window, because the panel's corners and its
 * surroundings are part of what is checked.
 */
#include "ui/panels/settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/render/render_manager.h"
#include "app/settings_manager.h"
#include "base/folders.h"
#include "support/ui/editor_session.h"
#include "ui/panels/preview_panel.h"

namespace {

// Goes to the disk on each call. If the file cannot be parsed or the key is missing, the result is
// an undefined QJsonValue, which equals neither true nor false, so the comparison in the test
// fails instead of passing by default.
QJsonValue saved(const char* key) {
  const std::string text = bytesOf(velantor::settingsFilePath());
  return QJsonDocument::fromJson(QByteArray::fromStdString(text))["value0"][key];
}

/// By the WCAG formula: the lighter relative luminance over the darker, each plus 0.05, from linear sRGB.
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& color) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
  };
  // The braces matter: the initializer-list form of std::minmax returns values, while the
  // two-argument form would return references to temporaries that are gone after this line. White
  // on black gives (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1.
  const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
  return (light + 0.05) / (dark + 0.05);
}

class Settings : public EditorSession {
 protected:
  QComboBox* devices() const { return find<SettingsPanel>()->findChild<QComboBox*>(); }

  void chooseDevice(Qt::Key end) const {
    // The open list is a popup window of its own, so the keys go to that window and not to the
    // editor's. Home or End moves to the first or last row, and Return takes the row.
    devices()->showPopup();
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), end);
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
  }
};

TEST_F(Settings, EachOptionIsSavedAtOnceAndThePageClosesOnCloseAndOnAnEdit) {
  open();
  click("prefsButton");
  EXPECT_FALSE(find<PreviewPanel>()->isVisible());
  for (const auto& [text, key] : {std::pair{"Prefer shared memory instead of GPU RAM", "prefer shared memory"},
                                  {"Show tooltips", "show tooltips"},
                                  {"High resolution grain (requires more memory)", "high resolution grain"},
                                  {"Enable Velantor Log", "enable log"}}) {
    // The expected value comes from the box before the click, so the test does not depend on the
    // defaults. The second click covers the other direction and leaves the option as it was found.
    const bool before = button(text)->isChecked();
    click(text);
    EXPECT_EQ(saved(key), QJsonValue(!before)) << key;
    click(text);
    EXPECT_EQ(saved(key), QJsonValue(before)) << key;
  }
  click("Close");
  EXPECT_TRUE(find<PreviewPanel>()->isVisible());

  press(Qt::Key_S);
  EXPECT_TRUE(find<SettingsPanel>()->isVisible());
  press(Qt::Key_R);
  EXPECT_FALSE(find<SettingsPanel>()->isVisible());
  EXPECT_TRUE(find<PreviewPanel>()->isVisible());
}

TEST_F(Settings, ThePageStandsOnARoundedLightPanel) {
  open();
  press(Qt::Key_S);
  const auto* panel = find<SettingsPanel>();
  const QImage screen = window->grab().toImage();
  const auto at = [&](int x, int y) {
    // mapTo() gives widget coordinates and pixelColor() takes image pixels; the two agree at a
    // device pixel ratio of 1.
    return screen.pixelColor(panel->mapTo(window.get(), QPoint(x, y))).name().toStdString();
  };

  const std::string light = QColor(200, 200, 200).name().toStdString();
  for (const QPoint between : {QPoint(20, 70), QPoint(20, panel->height() / 2), QPoint(panel->width() - 20, 200)}) {
    EXPECT_EQ(at(between.x(), between.y()), light) << between.x() << "," << between.y();
  }
  // Outside the rounded corners the window shows through.
  const std::string window = at(-4, panel->height() / 2);
  // From here on the name means the colour and hides the fixture's window, which at() still uses.
  // This check gives the next two their meaning: if both colours were equal, square corners would
  // pass as well.
  EXPECT_NE(window, light);
  EXPECT_EQ(at(1, 1), window);
  EXPECT_EQ(at(panel->width() - 2, panel->height() - 2), window);
}

TEST_F(Settings, EveryTextOnThePanelStandsOutFromIt) {
  open();
  press(Qt::Key_S);
  const auto* panel = find<SettingsPanel>();
  const QImage screen = window->grab().toImage();
  int texts = 0;
  for (QWidget* text : panel->findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(text) && !qobject_cast<QCheckBox*>(text)) continue;
    // Ten pixels to the left of the widget at half its height, where none of its own glyphs can be
    // hit.
    const QColor background = screen.pixelColor(text->mapTo(window.get(), QPoint(-10, text->height() / 2)));
    const QColor color = text->palette().color(text->foregroundRole());
    // 4.5 is the minimum that WCAG level AA asks of text in normal size.
    EXPECT_GE(contrast(color, background), 4.5)
        << text->property("text").toString().toStdString() << ": " << color.name().toStdString() << " on "
        << background.name().toStdString();
    ++texts;
  }
  EXPECT_EQ(texts, 5);  // The label of the device list and the four options.
}

TEST_F(Settings, ChoosingADeviceRendersThePhotographAgain) {
  open();
  const auto render = getManager<RenderManager>();
  const QImage before = render->outputImage();
  click("prefsButton");
  chooseDevice(Qt::Key_Home);
  EXPECT_FALSE(getManager<UIManager>()->exitRequested()) << "The list's Return was taken for OK";

  settle();
  // A new cache key shows that the image was produced again, while the comparison after it goes by
  // pixels and shows that the device made no difference to the result.
  EXPECT_NE(render->outputImage().cacheKey(), before.cacheKey());
  EXPECT_EQ(render->outputImage(), before);
  EXPECT_TRUE(find<SettingsPanel>()->isVisible());
}

TEST_F(Settings, TheEditorRecoversFromHavingNoDevice) {
  open();
  // Has to be set before the page opens, as the list is expected to show the missing device from
  // the start.
  getManager<SettingsManager>()->deviceId = "A card that was taken out";
  click("prefsButton");
  ASSERT_EQ(devices()->currentText(), "No device selected");
  // The message box comes up inside the key press, so chooseDevice() does not return before the
  // box is answered. Posting the call lets answerMessageBox() be entered first.
  QTimer::singleShot(0, [&] { chooseDevice(Qt::Key_End); });  // The box opens before the key is up.
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("No GPU device selected."));
  EXPECT_FALSE(button("OK")->isEnabled());

  chooseDevice(Qt::Key_Home);
  settle();
  EXPECT_TRUE(button("OK")->isEnabled());
  EXPECT_EQ(saved("device id"), devices()->itemText(0));
}

}  // namespace
