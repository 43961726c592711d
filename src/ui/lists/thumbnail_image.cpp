/*
 * Paints a square picture at the resolution of the screen, or a short text on a dark ground while
 * there is none.
 */
#include "ui/lists/thumbnail_image.h"

#include <QPainter>

#include "app/manager_registry.h"
#include "app/photo/document_manager.h"
#include "app/ui_manager.h"
#include "processor/crop.h"

namespace {

constexpr QColor waiting_background(45, 45, 45);
constexpr QColor waiting_text(149, 149, 149);
constexpr int waiting_text_size = 12;

}  // namespace

QString ThumbnailImage::waitingWords() {
  return getManager<DocumentManager>()->hasNoPicture() ? "No picture" : "Loading...";
}

ThumbnailImage::ThumbnailImage(int side, QWidget* parent) : QLabel(parent) { setFixedSize(side, side); }

void ThumbnailImage::setPicture(const QImage& picture) {
  // Counts device pixels: a label 124 wide at a ratio of 2 needs 248, so a picture of 300 by 300
  // is cut to 248 and one of 248 is kept as it is.
  const auto side = static_cast<int>(static_cast<float>(width()) * getManager<UIManager>()->devicePixelRatio());
  const bool fits = picture.isNull() || picture.size() == QSize(side, side);
  picture_ = fits ? picture : velantor::centerCropImage(picture, side, side);
  update();
}

void ThumbnailImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);  // For a window that has moved to another screen.
    painter.drawImage(rect(), picture_);
    return;
  }
  QFont font = painter.font();
  font.setPixelSize(waiting_text_size);
  painter.fillRect(rect(), waiting_background);
  painter.setFont(font);
  painter.setPen(waiting_text);
  // The words are chosen at each painting, so update() is enough to turn one text into the other.
  painter.drawText(rect(), Qt::AlignCenter, waitingWords());
}
