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

// Stands for an absent line or fill. tinted() moves the colour channels but keeps the alpha, so
// what is absent stays absent in the derived states.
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
  // At 0.22 towards white, a channel of 208 becomes 208 + 47 * 0.22, about 218. At 0.7 towards 68
  // it becomes 110.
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
Picture on_plate(Picture picture, QColor color) {
  if (picture.side == toolbar_side) {
    // Goes in at the front because write() paints the layers in order, and a plate at the back
    // would cover the drawing. A side of 32 in a picture of 44 leaves a margin of 6 pixels all
    // round.
    picture.layers.insert(picture.layers.begin(), Layer{shapes::rounded_square(32, 7), none, color});
  }
  return picture;
}

// The tint comes first so that the new plate keeps exactly the colour given here. A lit button
// already has a plate: that one is tinted with the drawing, and the new one goes beneath it.
Picture hovered(const Picture& picture) { return on_plate(tinted(picture, white, 0.22f), QColor(255, 255, 255, 24)); }
Picture pressed(const Picture& picture) { return on_plate(tinted(picture, Qt::black, 0.18f), shade); }
Picture disabled(const Picture& picture) { return tinted(picture, QColor(68, 68, 68), 0.7f); }

Picture toolbar_button(const QPainterPath& shape) { return {toolbar_side, {{shape, ink}}}; }
Picture lit_toolbar_button(const QPainterPath& shape) {
  return on_plate({toolbar_side, {{shape, bright_accent}}}, shade);
}
Picture small_button(const QPainterPath& shape) { return {button_side, {{shape, quiet_ink}}}; }

Picture check_box(QColor edge, QColor fill, const Layer& mark = {}) {
  return {button_side, {{shapes::rounded_square(15, 3.5), edge, fill, 1}, mark}};
}

/// The dark edge keeps the star visible on any photograph.
Picture favorite_star(QColor line, QColor fill) {
  // The lower stroke reaches 2 pixels to either side of the outline and the upper one 0.75, which
  // leaves 1.25 pixels of dark around the star.
  return {favorite_side, {{shapes::star(6.5), shade, none, 2 * stroke}, {shapes::star(6.5), line, fill, 1.5}}};
}

/// Writes pictures, and the states derived from them, into one folder.
class Album {
 public:
  // The folder must exist already, since QImage::save() makes none and write() throws when saving
  // fails.
  explicit Album(const QString& folder) : folder_(folder) {}

  /// `plain_suffix` ends the name of the file for ratio 1.
  void add(const QString& name, const Picture& picture, const QString& plain_suffix = {}) const {
    write(name + plain_suffix, picture, 1);
    write(name + "@2x", picture, 2);
  }

  void add_button(const QString& name, const Picture& picture, const QString& resting_suffix = {}) const {
    add(name + resting_suffix, picture);
    add(name + "Hover", hovered(picture));
    add(name + "Active", pressed(picture));
  }

  void add_action(const QString& name, const QPainterPath& shape) const {
    add_button(name, toolbar_button(shape));
    add(name + "Disabled", disabled(toolbar_button(shape)));
  }

  void add_switch(const QString& name, const QPainterPath& shape, const QString& resting_suffix = {}) const {
    add_button(name + "Off", toolbar_button(shape), resting_suffix);
    add_button(name + "On", lit_toolbar_button(shape), resting_suffix);
  }

 private:
  void write(const QString& name, const Picture& picture, int ratio) const {
    QImage image(picture.side * ratio, picture.side * ratio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before translucent layers are
    // blended into it.
    image.fill(none);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    // Follows the scale, so the shift is in drawing units: 22 for a toolbar button, which is pixel
    // 44 of 88 at ratio 2. In the other order the origin would land off centre.
    painter.translate(picture.side / 2.0, picture.side / 2.0);
    for (const Layer& layer : picture.layers) {
      // The fill goes first, or it would cover the inner half of the line.
      painter.fillPath(layer.shape, layer.fill);
      painter.strokePath(layer.shape, QPen(layer.line, layer.line_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // The painter has to finish with the image before the image is saved.
    painter.end();
    const QString path = folder_.filePath(name + ".png");
    if (!image.save(path)) throw std::runtime_error("Cannot write " + path.toStdString());
  }

  QDir folder_;
};

void draw_toolbar(const Album& album) {
  album.add_action("LastSettingsBtn", shapes::clock());
  album.add_action("ResetAllBtn", shapes::turn_back(8));
  album.add_action("UndoBtn", shapes::undo());
  album.add_action("RedoBtn", shapes::redo());
  album.add_switch("PanelLeftBtn", shapes::side_panel());
  album.add_switch("ClippingBtn", shapes::warning(), "Normal");
  album.add_switch("WaveformBtn", shapes::histogram());
  album.add_switch("ZoomFitBtn", shapes::fit());
  album.add_switch("Zoom1to1Btn", shapes::one_to_one());
  album.add_button("SettingsBtnOn", toolbar_button(shapes::gear()));
  // The two states differ in shape as well as colour, so add_switch(), which takes one shape for
  // both, does not fit.
  album.add_button("BtnToolOff", toolbar_button(shapes::crossed_eye()), "Normal");
  album.add_button("BtnToolOn", lit_toolbar_button(shapes::eye()), "Normal");
}

void draw_tool_controls(const Album& album) {
  album.add_button("AddBtn", small_button(shapes::plus()));
  album.add_button("DeleteBtn", small_button(shapes::bin()));
  album.add("DeleteBtnDisabled", disabled(small_button(shapes::bin())));
  album.add_button("ImportBtn", small_button(shapes::arrow_into_tray()));
  album.add_button("ExportBtn", small_button(shapes::arrow_out_of_tray()));
  album.add_button("ResetBtn", small_button(shapes::turn_back(6)));
  album.add_button("LikeBtn", small_button(shapes::star(7)));
  album.add_button("LikedBtn", {button_side, {{shapes::star(7), bright_accent, bright_accent}}});

  album.add_button("CheckboxHeaderOff", check_box(well_edge, well));
  album.add_button("CheckboxHeaderOn", check_box(accent, accent, {shapes::tick(), white}));
  album.add_button("CheckboxPanelOff", check_box(well_edge, well));
  album.add_button("CheckboxPanelOn", check_box(well_edge, well, {shapes::tick(), bright_accent}));
  album.add_button("CheckboxPanelMixed", check_box(well_edge, well, {shapes::dash(), bright_accent}));

  album.add("ArrowDown", {arrow_side, {{shapes::chevron_down(), quiet_ink}}});
  album.add("ArrowRight", {arrow_side, {{shapes::chevron_right(), quiet_ink}}});

  // The shadow is 1 pixel larger than the knob and 0.75 lower, so it shows by 0.25 above and 1.75
  // below.
  const Picture handle{button_side, {{shapes::disc(7).translated(0, 0.75), none, shade}, {shapes::disc(6), none, ink}}};
  album.add("SlowCursorDefault", handle);
  album.add("SlowCursorDefaultDisabled", disabled(handle));
}

void draw_list_marks(const Album& album) {
  album.add("btnOriginal", toolbar_button(shapes::photograph()), "@1x");
  album.add("btnResetSession", toolbar_button(shapes::clock()), "@1x");
  album.add("stateFavorite", favorite_star(white, white), "@1x");
  album.add("stateFavoriteHover", favorite_star(white, QColor(255, 255, 255, 110)), "@1x");
  album.add("stateFavoriteOff", favorite_star(QColor(255, 255, 255, 170), none), "@1x");
}

}  // namespace

// The try covers the whole body, so a picture that cannot be written ends the run with status 1.
// The files written before it stay.
int main(int argc, char** argv) try {
  if (argc != 2) throw std::runtime_error("Usage: draw_controls FOLDER");
  const Album album(QString::fromLocal8Bit(argv[1]));
  draw_toolbar(album);
  draw_tool_controls(album);
  draw_list_marks(album);
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
