/*
 * Shows one entry of a list and fetches its picture by polling: a timer ticks until the item is in
 * view and the builder can start, then one request goes out and the timer stops. resetThumbnail()
 * starts this over and raises generation_, by which the late answer to an older request is known
 * and dropped. Two picture widgets hold the same thumbnail, and selecting swaps which of them
 * shows. A press on the star first counts as a click on the item.
 */
#include "ui/lists/thumbnail_list_item.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <utility>

#include "app/manager_registry.h"
#include "app/render/thumbnail_builder.h"
#include "ui/lists/icon_labels.h"
#include "ui/lists/thumbnail_image.h"
#include "ui/style/style_sheets.h"

namespace {

constexpr std::chrono::milliseconds poll_interval{50};

constexpr char selected_sheet[] = "QWidget {background-color: rgb(0, 143, 193); border: 0; border-radius: 0px;}";
constexpr char selected_text[] = "255, 255, 255";
constexpr char caption_text[] = "200, 200, 200";
constexpr char sub_caption_text[] = "119, 119, 119";
constexpr int caption_size = 12;
constexpr int sub_caption_size = 11;

QString textSheet(int pixels, const char* rgb) {
  return QString("QLabel {font-size: %1px; background-color: none; color: rgb(%2);}").arg(pixels).arg(rgb);
}

/// A label wraps only at blanks, so a word of twelve letters or more is cut into pieces of nine.
QString breakLongWords(QString text) {
  // The look-ahead leaves at least three letters for the last piece: 12 letters become 9 and 3, 11
  // stay whole, and 20 become 9 and 11.
  static const QRegularExpression piece("([^ ]{9})(?=[^ ]{3})");
  return text.replace(piece, "\\1 ");
}

}  // namespace

// style_ is declared before the child widgets and so is ready when they and addText() read it.
// Children made later lie on top, which puts the star above both pictures.
ThumbnailListItem::ThumbnailListItem(std::string key, std::string kind, ThumbnailItemStyle style, QWidget* parent)
    : QWidget(parent),
      key_(std::move(key)),
      kind_(std::move(kind)),
      style_(std::move(style)),
      outerPicture_(new ThumbnailImage(style_.itemWidth, this)),
      innerPicture_(new ThumbnailImage(style_.imageSize, this)),
      likeLabel_(new LikeLabel(this)),
      captionLabel_(addText(style_.captionY, style_.captionHeight)),
      subCaptionLabel_(addText(style_.subCaptionY, style_.subCaptionHeight)) {
  setFixedSize(style_.itemWidth, style_.itemHeight);
  const int frame = (style_.itemWidth - style_.imageSize) / 2;
  innerPicture_->move(frame, frame);
  likeLabel_->move(style_.itemWidth - likeLabel_->width(), style_.itemWidth - likeLabel_->height());
  subCaptionLabel_->setVisible(style_.hasSubCaption);
  if (style_.actionKind != ActionKind::none) {
    (new ActionLabel(style_.actionKind, this))->move(style_.actionX, style_.actionY);
  }
  applySelectionLook();

  connect(likeLabel_, &LikeLabel::clicked, this, &ThumbnailListItem::handleLikeLabelClicked);
  connect(&updateTimer_, &QTimer::timeout, this, &ThumbnailListItem::timer_Update);
  updateTimer_.start(poll_interval);
}

QLabel* ThumbnailListItem::addText(int y, int height) {
  auto* label = new QLabel(this);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  label->setGeometry(style_.captionMargin, y, style_.itemWidth - 2 * style_.captionMargin, height);
  return label;
}

void ThumbnailListItem::setCaption(const QString& caption) {
  caption_ = caption;
  captionLabel_->setText(breakLongWords(caption));
}

void ThumbnailListItem::setSubCaption(const QString& text) {
  subCaptionLabel_->ensurePolished();  // Gives it the font of its sheet.
  const QFontMetrics metrics = subCaptionLabel_->fontMetrics();
  // If a line of the font is 14 high, a label of 40 has room for 40 / 14 = 2 lines, and the text
  // is elided at twice the label's width. A label lower than one line still counts as one.
  const int lines = std::max(1, subCaptionLabel_->height() / metrics.height());
  subCaptionLabel_->setText(metrics.elidedText(text, Qt::ElideRight, lines * subCaptionLabel_->width()));
}

void ThumbnailListItem::setLiked(bool liked) { likeLabel_->setLiked(liked); }

void ThumbnailListItem::connectLike(std::function<void()> handler) {
  connect(this, &ThumbnailListItem::likeLabelClicked, this, std::move(handler));
}

void ThumbnailListItem::handleLikeLabelClicked() {
  emit itemClicked(this);
  emit likeLabelClicked(this);
}

void ThumbnailListItem::setSelected(bool selected) {
  if (std::exchange(selected_, selected) != selected) applySelectionLook();
}

void ThumbnailListItem::applySelectionLook() {
  outerPicture_->setVisible(!selected_);
  innerPicture_->setVisible(selected_);
  // This sheet also reaches the children, so the two text labels get sheets of their own below.
  setStyleSheet(selected_ ? selected_sheet : style_.styleSheet);
  captionLabel_->setStyleSheet(textSheet(caption_size, selected_ ? selected_text : caption_text));
  subCaptionLabel_->setStyleSheet(textSheet(sub_caption_size, selected_ ? selected_text : sub_caption_text));
}

// A plain subclass of QWidget does not draw the background of its style sheet by itself.
void ThumbnailListItem::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

QImage ThumbnailListItem::thumbnail() const { return outerPicture_->picture(); }

void ThumbnailListItem::showPicture(const QImage& picture) {
  outerPicture_->setPicture(picture);
  innerPicture_->setPicture(picture);
}

void ThumbnailListItem::resetThumbnail() {
  ++generation_;
  showPicture({});
  updateTimer_.start(poll_interval);
}

void ThumbnailListItem::timer_Update() {
  // Scrolled out of view or hidden: the timer keeps running and looks again at the next tick.
  if (visibleRegion().isEmpty()) return;
  const auto builder = getManager<ThumbnailBuilder>();
  if (!builder->canStart()) return;

  updateTimer_.stop();
  builder->requestThumbnail(key_, kind_, [item = QPointer(this), generation = generation_](const QImage& picture) {
    if (picture.isNull()) std::cout << "got null image" << std::endl;
    // The item may be gone, or reset since: the answer to a request made at generation 0 is
    // ignored once resetThumbnail() has made it 1.
    if (item && item->generation_ == generation) item->showPicture(picture);
  });
}
