/*
 * Checks that the style resources built into the program are complete and that a fade can be
 * interrupted. The fixture creates the application and applies its style before each test body,
 * since fonts, pixmaps and widgets need both. Files are looked up by the names that the sheets or
 * the resource folder give, so a new sheet image is covered without a change here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include "support/qt_application.h"
#include "ui/style/control_images.h"
#include "ui/style/effects.h"
#include "ui/style/style_sheets.h"

namespace {

class Style : public testing::Test {
 protected:
  Style() {
    ensureQtApplication();
    applyApplicationStyle();
  }
};

TEST_F(Style, SheetsFontAndEveryImageThatTheSheetsNameAreEmbedded) {
  for (const QString& sheet :
       {mainWindowQss, settingsDialogQss, toolHeadTopQss, toolHeadBottomQss, toolHeadMiddleQss, toolHeadSingleQss,
        toolBodyTopQss, toolBodyBottomQss, toolBodyMiddleQss, toolBodySingleQss, dirEntryQss, dirEntrySelQss}) {
    EXPECT_FALSE(sheet.isEmpty());
  }
  // Shows that a sheet that is not found loads as an empty string, which is what the loop above
  // looks for.
  EXPECT_TRUE(loadStyleSheet(":/missing.qss").isEmpty());
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(0), QStringList{"Roboto"});

  // The dot does not match a line break but the star is greedy, so this finds one image per line
  // of the sheet.
  auto urls = QRegularExpression(R"(url\((.*)\))").globalMatch(mainWindowQss);
  ASSERT_TRUE(urls.hasNext());
  while (urls.hasNext()) {
    const QString path = urls.next().captured(1);
    EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
  }
}

TEST_F(Style, EveryControlImageHasOneSizeAtBothRatios) {
  const QStringList files = QDir(":/controls").entryList({"*@2x.png"});
  EXPECT_EQ(files.size(), 101);
  for (QString name : files) {
    name.remove("@2x.png");
    const QPixmap plain = controlImage(name, 1), dense = controlImage(name, 2);
    // Two null pixmaps would pass both size checks, since 0 x 0 doubled is still 0 x 0.
    EXPECT_FALSE(plain.isNull()) << qPrintable(name);
    EXPECT_EQ(dense.size(), plain.size() * 2) << qPrintable(name);
    EXPECT_EQ(dense.deviceIndependentSize(), plain.deviceIndependentSize()) << qPrintable(name);
  }
}

TEST_F(Style, AFadeReplacesTheOneThatRuns) {
  QWidget widget;
  fade(&widget, 5000, &widget, 0.4f, 1);
  fade(&widget, 20, &widget, 1, 0.5f);
  // Fetched after the second fade, because a widget deletes its old effect when it is given
  // another one.
  const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
  // The effect has no children left once no animation runs on it. The end value must then be the
  // second call's 0.5 and not the 1 of the first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return effect->children().isEmpty(); }));
  EXPECT_EQ(effect->opacity(), 0.5);
}

}  // namespace
