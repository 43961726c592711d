#pragma once

#include <QPainterPath>

/// The line drawings of the controls, in pixels about the origin. Straight lines lie on whole coordinates, where a
/// stroke of two pixels is sharp at every whole pixel ratio.
namespace shapes {

// For the toolbar, within 10 pixels of the origin.
QPainterPath sidePanel();
QPainterPath gear();
QPainterPath clock();
QPainterPath undo();
QPainterPath redo();
QPainterPath warning();
QPainterPath histogram();
QPainterPath fit();
QPainterPath oneToOne();
QPainterPath eye();
QPainterPath crossedEye();
QPainterPath photograph();

// For the small buttons, within 7 pixels.
QPainterPath plus();
QPainterPath bin();
QPainterPath arrowIntoTray();
QPainterPath arrowOutOfTray();

// For check boxes and headers, within 4 pixels.
QPainterPath tick();
QPainterPath dash();
QPainterPath chevronDown();
QPainterPath chevronRight();

QPainterPath turnBack(double radius);
QPainterPath star(double radius);
QPainterPath disc(double radius);
QPainterPath roundedSquare(double side, double corner_radius);

}  // namespace shapes
