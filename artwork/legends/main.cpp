// Draws the legend of the false-colour view: a grey ramp, which the view recolours like the photograph, and the panel
// of labels that is laid beside it afterwards.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr QSize frame(3840, 2160);
// Built from two corner points, a QRect includes both, so the ramp is 60 pixels wide and 1858 rows
// high. The panel below ends at column 162, right beside it.
constexpr QRect ramp(QPoint(163, 151), QPoint(222, 2008));
constexpr int first_black_row = 2006;
constexpr QRect panel(QPoint(0, 105), QPoint(162, 2054));

struct Tick {
  int y;
  const char* label;
};
constexpr Tick ticks[] = {{151, "109"}, {1096, "50"}, {1999, "0"}};

QImage transparent_frame() {
  QImage image(frame, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

QImage draw_gradient() {
  QImage image = transparent_frame();
  QPainter painter(&image);
  for (int y = ramp.top(); y <= ramp.bottom(); ++y) {
    const double height = std::max(first_black_row - y, 0) / static_cast<double>(first_black_row - ramp.top());
    // Rounding up confines pure black to first_black_row and the rows below it: row 2005 gives 255
    // / 1855, about 0.14, and so grey 1. The tick at row 1096 stands beside 255 * 910 / 1855,
    // about 125.1, and so grey 126.
    const int grey = static_cast<int>(std::ceil(255 * height));
    painter.fillRect(ramp.left(), y, ramp.width(), 1, QColor(grey, grey, grey));
  }
  return image;
}

QImage draw_scale(const QString& font_family) {
  constexpr int corner_radius = 24;
  constexpr QSize tick_size(28, 6);
  constexpr int label_height = 56;
  constexpr int label_gap = 12;

  QImage image = transparent_frame();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(127, 127, 127, 129));
  painter.drawRoundedRect(panel, corner_radius, corner_radius);

  QFont font(font_family);
  font.setBold(true);
  font.setPixelSize(label_height);
  painter.setFont(font);
  painter.setPen(Qt::white);
  for (const Tick& tick : ticks) {
    // The mark covers columns 135 to 162, so it touches the ramp, and it runs from 3 rows above
    // the tick's row to 2 below.
    const QRect mark(QPoint(panel.width() - tick_size.width(), tick.y - tick_size.height() / 2), tick_size);
    painter.fillRect(mark, Qt::white);
    // The box reaches one label height above and below the tick, so centring the text in it puts
    // the label level with the mark. Its right end leaves the gap before the mark.
    painter.drawText(QRect(0, tick.y - label_height, mark.left() - label_gap, 2 * label_height),
                     Qt::AlignRight | Qt::AlignVCenter, tick.label);
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  const QGuiApplication application(argc, argv);
  // Fonts can be loaded once the application object exists. A font that fails to load gets the id
  // -1, which has no families, so the check below catches that too.
  const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(VELANTOR_FONT));
  if (argc != 2 || families.isEmpty()) return EXIT_FAILURE;

  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const bool saved = draw_gradient().save(folder.filePath("falsecolor_gradient.png")) &&
                     draw_scale(families.first()).save(folder.filePath("falsecolor_scale.png"));
  return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
