/*
 * Centres its child anew on each resize; `setWidget` only adopts the child and does no centring.
 */
#include "ui/panels/centering_panel.h"

#include "ui/style/effects.h"

void CenteringPanel::setWidget(QWidget* child) {
  child->setParent(this);
  child_ = child;
}

void CenteringPanel::resizeEvent(QResizeEvent*) {
  if (child_) centerVertically(child_, width() / 2 - child_->width() / 2);
}
