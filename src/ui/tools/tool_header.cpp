/*
 * Lays out the header line at fixed positions and swaps its style and arrow when the tool opens or
 * closes. It keeps no expanded flag: the owner listens to clicked and answers with setExpanded.
 */
#include "ui/tools/tool_header.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "ui/style/control_images.h"
#include "ui/style/effects.h"
#include "ui/style/metrics.h"
#include "ui/style/style_sheets.h"

namespace {

constexpr int button_size = 22;

const QString& headSheet(ToolKind kind) {
  // Indexed by ToolKind, so the order must match the enumerators.
  return *std::array{&toolHeadTopQss, &toolHeadMiddleQss, &toolHeadBottomQss, &toolHeadSingleQss}[int(kind)];
}

}  // namespace

ToolHeader::ToolHeader(const QString& title, ToolKind kind)
    : arrowLabel(new QLabel(this)),
      titleLabel(new QLabel(title, this)),
      resetButton(new QPushButton(this)),
      onOffCheckBox(new QCheckBox(this)),
      kind_(kind) {
  setFixedSize(side_panel_width, 40);
  setExpanded(true);

  arrowLabel->setFixedHeight(10);
  centerVertically(arrowLabel, 15);
  titleLabel->setFixedHeight(16);
  centerVertically(titleLabel, 40);
  resetButton->setToolTip("Reset tool settings to the defaults");
  // The button is 22 wide and ends at 197, which leaves 8 pixels before the check box at 205.
  place(resetButton, "resetButton", 175);
  onOffCheckBox->setToolTip("Tool On/Off");
  onOffCheckBox->setFixedHeight(button_size);
  centerVertically(onOffCheckBox, 205);
}

void ToolHeader::setExpanded(bool expanded) {
  applyStyleSheet(this, expanded ? "toolHeadExpanded" : "toolHeadCollapsed", headSheet(kind_));
  arrowLabel->setPixmap(controlImage(expanded ? "ArrowDown" : "ArrowRight", devicePixelRatioF()));
}

void ToolHeader::place(QWidget* button, const QString& styleClass, int x) {
  applyStyleSheet(button, styleClass);
  button->setFixedSize(button_size, button_size);
  centerVertically(button, x);
}

// A press on the reset button or the check box is accepted there and does not reach the header, so
// using them does not fold the tool.
void ToolHeader::mousePressEvent(QMouseEvent*) { emit clicked(); }

void ToolHeader::paintEvent(QPaintEvent*) { paintStyledBackground(this); }
