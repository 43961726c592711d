// Draws the pictures of the window's controls, at pixel ratios 1 and 2, into the folder that is its argument.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "artwork/controls/shapes.h"

namespace {

constexpr double stroke = 2;
constexpr int toolbar_side = 44;
constexpr int button_side = 22;
constexpr int arrow_side = 10;
constexpr int favorite_side = 26;

constexpr QColor none(0, 0, 0, 0);
constexpr QColor white(255, 255, 255);
constexpr QColor ink(208, 208, 208);
constexpr QColor quiet_ink(160, 160, 160);
constexpr QColor accent(0, 143, 193);
constexpr QColor bright_accent(45, 184, 233);
constexpr QColor well(36, 36, 36);
constexpr QColor well_edge(104, 104, 104);
constexpr QColor shade(0, 0, 0, 70);

struct Layer {
  QPainterPath shape;
  QColor line = none;
  QColor fill = none;
  double line_width = stroke;
};

/// Square, with its layers from the bottom up.
struct Picture {
  int side;
  std::vector<Layer> layers;
};

/// Moves every colour of the picture by `amount` towards `target`, keeping its alpha.
Picture tinted(Picture picture, QColor target, float amount) {
  const auto mix = [&](float from, float to) { return from + (to - from) * amount; };
  for (Layer& layer : picture.layers) {
    for (QColor* color : {&layer.line, &layer.fill}) {
      color->setRgbF(mix(color->redF(), target.redF()), mix(color->greenF(), target.greenF()),
                     mix(color->blueF(), target.blueF()), color->alphaF());
    }
  }
  return picture;
}

/// Only the toolbar's buttons have room for a plate behind their drawing.
Picture onPlate(Picture picture, QColor color) {
  if (picture.side == toolbar_side) {
    picture.layers.insert(picture.layers.begin(), Layer{shapes::roundedSquare(32, 7), none, color});
  }
  return picture;
}

Picture hovered(const Picture& picture) { return onPlate(tinted(picture, white, 0.22f), QColor(255, 255, 255, 24)); }
Picture pressed(const Picture& picture) { return onPlate(tinted(picture, Qt::black, 0.18f), shade); }
Picture disabled(const Picture& picture) { return tinted(picture, QColor(68, 68, 68), 0.7f); }

Picture toolbarButton(const QPainterPath& shape) { return {toolbar_side, {{shape, ink}}}; }
Picture litToolbarButton(const QPainterPath& shape) { return onPlate({toolbar_side, {{shape, bright_accent}}}, shade); }
Picture smallButton(const QPainterPath& shape) { return {button_side, {{shape, quiet_ink}}}; }

Picture checkBox(QColor edge, QColor fill, const Layer& mark = {}) {
  return {button_side, {{shapes::roundedSquare(15, 3.5), edge, fill, 1}, mark}};
}

/// The dark edge keeps the star visible on any photograph.
Picture favoriteStar(QColor line, QColor fill) {
  return {favorite_side, {{shapes::star(6.5), shade, none, 2 * stroke}, {shapes::star(6.5), line, fill, 1.5}}};
}

/// Writes pictures, and the states derived from them, into one folder.
class Album {
 public:
  explicit Album(const QString& folder) : folder_(folder) {}

  /// `plain_suffix` ends the name of the file for ratio 1.
  void add(const QString& name, const Picture& picture, const QString& plain_suffix = {}) const {
    write(name + plain_suffix, picture, 1);
    write(name + "@2x", picture, 2);
  }

  void addButton(const QString& name, const Picture& picture, const QString& resting_suffix = {}) const {
    add(name + resting_suffix, picture);
    add(name + "Hover", hovered(picture));
    add(name + "Active", pressed(picture));
  }

  void addAction(const QString& name, const QPainterPath& shape) const {
    addButton(name, toolbarButton(shape));
    add(name + "Disabled", disabled(toolbarButton(shape)));
  }

  void addSwitch(const QString& name, const QPainterPath& shape, const QString& resting_suffix = {}) const {
    addButton(name + "Off", toolbarButton(shape), resting_suffix);
    addButton(name + "On", litToolbarButton(shape), resting_suffix);
  }

 private:
  void write(const QString& name, const Picture& picture, int ratio) const {
    QImage image(picture.side * ratio, picture.side * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(none);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.translate(picture.side / 2.0, picture.side / 2.0);
    for (const Layer& layer : picture.layers) {
      painter.fillPath(layer.shape, layer.fill);
      painter.strokePath(layer.shape, QPen(layer.line, layer.line_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.end();
    const QString path = folder_.filePath(name + ".png");
    if (!image.save(path)) throw std::runtime_error("Cannot write " + path.toStdString());
  }

  QDir folder_;
};

void drawToolbar(const Album& album) {
  album.addAction("LastSettingsBtn", shapes::clock());
  album.addAction("ResetAllBtn", shapes::turnBack(8));
  album.addAction("UndoBtn", shapes::undo());
  album.addAction("RedoBtn", shapes::redo());
  album.addSwitch("PanelLeftBtn", shapes::sidePanel());
  album.addSwitch("ClippingBtn", shapes::warning(), "Normal");
  album.addSwitch("WaveformBtn", shapes::histogram());
  album.addSwitch("ZoomFitBtn", shapes::fit());
  album.addSwitch("Zoom1to1Btn", shapes::oneToOne());
  album.addButton("SettingsBtnOn", toolbarButton(shapes::gear()));
  album.addButton("BtnToolOff", toolbarButton(shapes::crossedEye()), "Normal");
  album.addButton("BtnToolOn", litToolbarButton(shapes::eye()), "Normal");
}

void drawToolControls(const Album& album) {
  album.addButton("AddBtn", smallButton(shapes::plus()));
  album.addButton("DeleteBtn", smallButton(shapes::bin()));
  album.addButton("ImportBtn", smallButton(shapes::arrowIntoTray()));
  album.addButton("ExportBtn", smallButton(shapes::arrowOutOfTray()));
  album.addButton("ResetBtn", smallButton(shapes::turnBack(6)));
  album.addButton("LikeBtn", smallButton(shapes::star(7)));
  album.addButton("LikedBtn", {button_side, {{shapes::star(7), bright_accent, bright_accent}}});

  album.addButton("CheckboxHeaderOff", checkBox(well_edge, well));
  album.addButton("CheckboxHeaderOn", checkBox(accent, accent, {shapes::tick(), white}));
  album.addButton("CheckboxPanelOff", checkBox(well_edge, well));
  album.addButton("CheckboxPanelOn", checkBox(well_edge, well, {shapes::tick(), bright_accent}));
  album.addButton("CheckboxPanelMixed", checkBox(well_edge, well, {shapes::dash(), bright_accent}));

  album.add("ArrowDown", {arrow_side, {{shapes::chevronDown(), quiet_ink}}});
  album.add("ArrowRight", {arrow_side, {{shapes::chevronRight(), quiet_ink}}});

  const Picture handle{button_side, {{shapes::disc(7).translated(0, 0.75), none, shade}, {shapes::disc(6), none, ink}}};
  album.add("SlowCursorDefault", handle);
  album.add("SlowCursorDefaultDisabled", disabled(handle));
}

void drawListMarks(const Album& album) {
  album.add("btnOriginal", toolbarButton(shapes::photograph()), "@1x");
  album.add("btnResetSession", toolbarButton(shapes::clock()), "@1x");
  album.add("stateFavorite", favoriteStar(white, white), "@1x");
  album.add("stateFavoriteHover", favoriteStar(white, QColor(255, 255, 255, 110)), "@1x");
  album.add("stateFavoriteOff", favoriteStar(QColor(255, 255, 255, 170), none), "@1x");
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) throw std::runtime_error("Usage: draw_controls FOLDER");
  const Album album(QString::fromLocal8Bit(argv[1]));
  drawToolbar(album);
  drawToolControls(album);
  drawListMarks(album);
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
