/*
 * Tags itself with a style class and paints its background by hand.
 */
#include "ui/panels/paint_panel.h"

#include "ui/style/style_sheets.h"

PaintPanel::PaintPanel(QWidget* parent) : QWidget(parent) { setProperty("class", "mainWindow"); }

void PaintPanel::paintEvent(QPaintEvent*) { paintStyledBackground(this); }
