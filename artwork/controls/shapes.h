#pragma once

#include <QPainterPath>

/// The line drawings of the controls, in pixels about the origin. Straight lines lie on whole coordinates, where a
/// stroke of two pixels is sharp at every whole pixel ratio.
namespace shapes {

// For the toolbar, within 10 pixels of the origin.
QPainterPath side_panel();
QPainterPath gear();
QPainterPath clock();
QPainterPath undo();
QPainterPath redo();
QPainterPath warning();
QPainterPath histogram();
QPainterPath fit();
QPainterPath one_to_one();
QPainterPath eye();
QPainterPath crossed_eye();
QPainterPath photograph();

// For the small buttons, within 7 pixels.
QPainterPath plus();
QPainterPath bin();
QPainterPath arrow_into_tray();
QPainterPath arrow_out_of_tray();

// For check boxes and headers, within 4 pixels.
QPainterPath tick();
QPainterPath dash();
QPainterPath chevron_down();
QPainterPath chevron_right();

QPainterPath turn_back(double radius);
QPainterPath star(double radius);
QPainterPath disc(double radius);
QPainterPath rounded_square(double side, double corner_radius);

}  // namespace shapes
