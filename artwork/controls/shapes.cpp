/*
 * Builds the outlines as painter paths around the origin, with y growing downwards, and leaves
 * colour and line width to the caller. Most drawings are lists of points that lines() turns into
 * open strokes, often on top of a base path such as a frame, a disc or a tray. Curves come from
 * arcs, ellipses and cubics, and two shapes are made by mirroring or turning another. The
 * functions keep no state, so they can be called in any order.
 */
#include "artwork/controls/shapes.h"

#include <QLineF>
#include <QTransform>
#include <initializer_list>

namespace shapes {
namespace {

/// Adds one open line through each list of points.
QPainterPath lines(std::initializer_list<QList<QPointF>> strokes, QPainterPath path = {}) {
  // addPolygon() starts a new subpath at the first point, so the strokes stay unconnected to each
  // other and to the base path.
  for (const auto& points : strokes) path.addPolygon(points);
  return path;
}

QPainterPath closed(const QList<QPointF>& points) {
  QPainterPath path = lines({points});
  // Closing gives the last corner a proper join, where two loose ends would merely meet.
  path.closeSubpath();
  return path;
}

/// Angles run anticlockwise from three o'clock.
QPointF polar(double radius, double degrees) { return QLineF::fromPolar(radius, degrees).p2(); }

/// A line so short that its round ends make a dot.
QList<QPointF> dot(double x, double y) { return {{x, y - 0.2}, {x, y + 0.2}}; }

QPainterPath frame() {
  QPainterPath path;
  path.addRoundedRect(-9, -7, 18, 14, 2, 2);
  return path;
}

QPainterPath tray() { return lines({{{-6, 3}, {-6, 6}, {6, 6}, {6, 3}}}); }

}  // namespace

QPainterPath side_panel() { return lines({{{-3, -7}, {-3, 7}}}, frame()); }

QPainterPath gear() {
  QList<QPointF> rim;
  // Six teeth, each 22 degrees wide at the tip and 38 at the root. The first spans 11 to 49
  // degrees and the next starts at 71, which leaves a gap of 22.
  for (int tooth = 30; tooth < 360; tooth += 60) {
    rim << polar(6.4, tooth - 19) << polar(9, tooth - 11) << polar(9, tooth + 11) << polar(6.4, tooth + 19);
  }
  QPainterPath path = closed(rim);
  path.addPath(disc(2.4));
  return path;
}

QPainterPath clock() { return lines({{{0, -4}, {0, 0}, {3, 2}}}, disc(8)); }

QPainterPath undo() {
  QPainterPath path({-8, -3});
  // The arc starts at the top of its box, (3, -3), and arcTo() first draws a line there from the
  // arrow's tip. The negative sweep runs clockwise to the bottom, (3, 7).
  path.arcTo(-2, -3, 10, 10, 90, -180);
  path.lineTo(-2, 7);
  return lines({{{-4, -7}, {-8, -3}, {-4, 1}}}, path);
}

QPainterPath redo() { return QTransform::fromScale(-1, 1).map(undo()); }

QPainterPath warning() { return lines({{{0, -2}, {0, 1}}, dot(0, 4)}, closed({{0, -8.5}, {9, 7}, {-9, 7}})); }

QPainterPath histogram() {
  return lines({{{-8, 7}, {-8, 3}}, {{-4, 7}, {-4, -3}}, {{0, 7}, {0, -7}}, {{4, 7}, {4, -1}}, {{8, 7}, {8, 4}}});
}

QPainterPath fit() {
  QPainterPath path;
  for (const double x : {-1, 1}) {
    for (const double y : {-1, 1}) path = lines({{{9 * x, 3 * y}, {9 * x, 7 * y}, {4 * x, 7 * y}}}, path);
  }
  return path;
}

QPainterPath one_to_one() {
  return lines({{{-9, -4}, {-6, -6}, {-6, 6}}, dot(0, -2), dot(0, 3), {{5, -4}, {8, -6}, {8, 6}}});
}

QPainterPath eye() {
  QPainterPath path({-10, 0});
  path.cubicTo({-5, -8.5}, {5, -8.5}, {10, 0});
  path.cubicTo({5, 8.5}, {-5, 8.5}, {-10, 0});
  path.addPath(disc(2.4));
  return path;
}

QPainterPath crossed_eye() { return lines({{{-8, -8}, {8, 8}}}, eye()); }

QPainterPath photograph() { return lines({{{-8, 5}, {-3, -1}, {1, 4}, {4, 1}, {8, 5}}, dot(4, -3)}, frame()); }

QPainterPath plus() { return lines({{{-5, 0}, {5, 0}}, {{0, -5}, {0, 5}}}); }

QPainterPath bin() { return lines({{{-6, -4}, {6, -4}}, {{-1, -6}, {1, -6}}, {{-4, -4}, {-4, 6}, {4, 6}, {4, -4}}}); }

QPainterPath arrow_into_tray() { return lines({{{0, -6}, {0, 2}}, {{-3, -1}, {0, 2}, {3, -1}}}, tray()); }

QPainterPath arrow_out_of_tray() { return lines({{{0, -6}, {0, 2}}, {{-3, -3}, {0, -6}, {3, -3}}}, tray()); }

QPainterPath tick() { return lines({{{-3.5, 0}, {-1, 2.5}, {3.5, -2.5}}}); }

QPainterPath dash() { return lines({{{-3, 0}, {3, 0}}}); }

QPainterPath chevron_down() { return lines({{{-3.5, -1.5}, {0, 2}, {3.5, -1.5}}}); }

QPainterPath chevron_right() { return QTransform().rotate(-90).map(chevron_down()); }

QPainterPath turn_back(double radius) {
  const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
  // Rounded so that a whole radius gives an arrowhead on whole coordinates: radius 8 gives a barb
  // of 5 and the tip (-8, -3).
  const double barb = qRound(radius * 0.6);
  const QPointF tip(-radius, barb - radius);
  QPainterPath path;
  // Without this move, arcTo() would draw a line from the origin to the start of the arc. The arc
  // ends at 495 degrees, which is 135, at the upper left just short of the tip.
  path.arcMoveTo(circle, 200);
  path.arcTo(circle, 200, 295);
  path.lineTo(tip);
  return lines({{tip - QPointF(0, barb), tip, tip + QPointF(barb, 0)}}, path);
}

QPainterPath star(double radius) {
  QList<QPointF> points;
  for (int ray = 90; ray < 450; ray += 72) points << polar(radius, ray) << polar(radius / 2, ray + 36);
  // The top ray reaches a full radius up but the lower ones only about 0.81 of it down, so the
  // star moves down by a tenth to look centred.
  return closed(points).translated(0, radius / 10);
}

QPainterPath disc(double radius) {
  QPainterPath path;
  path.addEllipse(QPointF(), radius, radius);
  return path;
}

QPainterPath rounded_square(double side, double corner_radius) {
  QPainterPath path;
  path.addRoundedRect(-side / 2, -side / 2, side, side, corner_radius, corner_radius);
  return path;
}

}  // namespace shapes
