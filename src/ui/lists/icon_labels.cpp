/*
 * Shows named control images as labels, redrawn from the stored name on change events; the like
 * label picks its image from its liked and hovered flags.
 */
#include "ui/lists/icon_labels.h"

#include <QEvent>
#include <utility>

#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "ui/style/control_images.h"

IconLabel::IconLabel(const QString& image, QWidget* parent) : QLabel(parent) {
  showImage(image);
  // The size is in device-independent pixels, so 32 image pixels at a ratio of 2 take 16. It is
  // fixed here, and later images do not alter it.
  setFixedSize(pixmap().deviceIndependentSize().toSize());
  setStyleSheet("QWidget {background-color: none; border: 0; border-radius: 0px;}");
}

void IconLabel::showImage(const QString& image) {
  image_ = image;
  setPixmap(controlImage(image_, getManager<UIManager>()->devicePixelRatio()));
}

void IconLabel::changeEvent(QEvent* event) {
  showImage(image_);
  QLabel::changeEvent(event);
}

LikeLabel::LikeLabel(QWidget* parent) : IconLabel("stateFavoriteOff", parent) {}

void LikeLabel::setLiked(bool liked) {
  if (std::exchange(liked_, liked) != liked) refresh();
}

void LikeLabel::refresh() {
  // Liked outranks hovered, so the pointer changes only the image of an unliked label.
  showImage(liked_ ? "stateFavorite" : hovered_ ? "stateFavoriteHover" : "stateFavoriteOff");
}

bool LikeLabel::event(QEvent* event) {
  // A disabled label ignores the pointer and keeps its last hover state.
  if (isEnabled() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
    hovered_ = event->type() == QEvent::Enter;
    refresh();
  }
  if (isEnabled() && event->type() == QEvent::MouseButtonPress) emit clicked();
  return IconLabel::event(event);
}

ActionLabel::ActionLabel(ActionKind kind, QWidget* parent)
    : IconLabel(kind == ActionKind::original ? "btnOriginal" : "btnResetSession", parent) {}
