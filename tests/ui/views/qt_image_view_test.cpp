/*
 * Paints the view into an image without a window and examines the pixels for colour, position and
 * sharpness. The helper painted() makes a fresh view for each case, and covered() reduces the
 * result to the area that was painted.
 */
#include "ui/views/qt_image_view.h"

#include <gtest/gtest.h>

#include "support/pictures.h"
#include "support/qt_application.h"

namespace {

/// Black and white pixels in turn.
QImage checkerboard(QSize size) {
  return generatePicture(size, [](int x, int y) { return (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); });
}

/// What a view of that size paints, on a transparent ground.
QImage painted(const QImage& image, QSize size, float zoom = 1, QPointF offset = {}) {
  ensureQtApplication();
  QtImageView view;
  view.resize(size);
  view.setImage(image);
  view.setZoom(zoom);
  view.setOffset(offset);
  QImage screen(size, QImage::Format_ARGB32);
  screen.fill(Qt::transparent);
  // Empty flags leave out the window background, so pixels that the picture does not reach stay
  // transparent for covered().
  view.render(&screen, {}, {}, {});
  return screen;
}

// Returns the bounding rectangle of all pixels that are not fully transparent, or a null one if
// there are none. Gaps inside it go unnoticed.
QRect covered(const QImage& screen) {
  QRect area;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (qAlpha(screen.pixel(x, y))) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

TEST(QtImageView, KeepsThreeQuartersOfTheSaturation) {
  // The middle between the highest and lowest channel stays while their distance shrinks: 255 and
  // 0 become 220 and 34. Greys have no distance and do not change.
  const std::pair<QColor, QColor> cases[] = {{{255, 0, 0}, {220, 34, 34}},       {{0, 0, 255}, {34, 34, 220}},
                                             {{127, 127, 127}, {127, 127, 127}}, {{255, 255, 255}, {255, 255, 255}},
                                             {{51, 102, 153}, {64, 102, 139}},   {{255, 255, 200}, {247, 247, 207}}};
  for (const auto& [given, shown] : cases) {
    EXPECT_EQ(painted(flatPicture({4, 4}, given), {8, 8}).pixel(0, 7), shown.rgb()) << qPrintable(given.name());
  }
}

TEST(QtImageView, FitsZoomsAboutTheCenterAndPans) {
  const QImage image = flatPicture({3000, 2000}, Qt::white);
  EXPECT_EQ(covered(painted(image, {800, 400})), QRect(100, 0, 600, 400));
  EXPECT_EQ(covered(painted(image, {400, 800})), QRect(0, 267, 400, 266));
  // The fitted size of 600 x 400 halves to 300 x 200, centred at (250, 100) and then moved by (30,
  // 10).
  EXPECT_EQ(covered(painted(image, {800, 400}, 0.5f, {30, 10})), QRect(280, 110, 300, 200));
  // At 15000 pixels wide the picture starts at (800 - 15000) / 2 + 7899 = 799, so one column is
  // left.
  EXPECT_EQ(covered(painted(image, {800, 400}, 25, {7899, 0})), QRect(799, 0, 1, 400));
  EXPECT_TRUE(covered(painted(image, {800, 400}, 1, {900, 0})).isNull());
  EXPECT_TRUE(covered(painted({}, {800, 400})).isNull());
  EXPECT_EQ(covered(painted(flatPicture({40000, 100}, Qt::white), {400, 100}, 100)), QRect(0, 0, 400, 100));
}

TEST(QtImageView, ShowsEveryPixelAsItIsAtOneToOne) {
  // The fitted scale is height / 667, which the zoom cancels. Centring can then fall on half a
  // pixel, as in (300 - 1001) / 2 = -350.5, and unless that is snapped, neighbours blend to grey.
  const QImage image = checkerboard({1001, 667});
  for (int height = 90; height < 100; ++height) {
    const QImage screen = painted(image, {300, height}, 667.f / height);
    for (int x = 1; x < screen.width(); ++x) {
      ASSERT_EQ(std::abs(qGray(screen.pixel(x, 50)) - qGray(screen.pixel(x - 1, 50))), 255) << height << ", " << x;
    }
  }
}

TEST(QtImageView, AveragesDetailThatIsTooFineForTheScreen) {
  const QImage screen = painted(checkerboard({1001, 667}), {190, 190});
  // More than five picture pixels fall on one screen pixel. Taking just one of them would give
  // black or white instead of the mean.
  for (int x = 0; x < screen.width(); ++x) ASSERT_NEAR(qGray(screen.pixel(x, 95)), 127.5, 1) << x;
}

}  // namespace
