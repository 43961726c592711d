#pragma once

#include <QTimer>
#include <QWidget>
#include <string>

#include "commands/controls.h"
#include "ui/lists/thumbnail_styles.h"

class LikeLabel;
class QLabel;
class ThumbnailImage;

/// One film or preset of a list: thumbnail, star and captions. It asks for its thumbnail when it comes into view.
class ThumbnailListItem final : public QWidget, public LikeableControl {
  Q_OBJECT

 public:
  /// `key` and `kind` name the film or preset to the `ThumbnailBuilder`.
  ThumbnailListItem(std::string key, std::string kind, ThumbnailItemStyle style, QWidget* parent = nullptr);

  const std::string& key() const { return key_; }
  QString caption() const { return caption_; }
  // Captions come from other people's files, and are never read as markup.
  void setCaption(const QString& caption);
  void setSubCaption(const QString& text);

  void setLiked(bool liked);
  void connectLike(std::function<void()> handler) override;
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  /// Null while there is none.
  QImage thumbnail() const;
  /// Drops the thumbnail, also one that is on its way, and asks again.
  void resetThumbnail();

 signals:
  void itemClicked(ThumbnailListItem* item);
  /// Follows `itemClicked`.
  void likeLabelClicked(ThumbnailListItem* item);

 protected:
  void mousePressEvent(QMouseEvent*) override { emit itemClicked(this); }
  void mouseReleaseEvent(QMouseEvent*) override {}
  void paintEvent(QPaintEvent*) override;

 private:
  QLabel* addText(int y, int height);
  void applySelectionLook();
  void showPicture(const QImage& picture);
  void handleLikeLabelClicked();
  void timer_Update();

  std::string key_;
  std::string kind_;
  ThumbnailItemStyle style_;
  QString caption_;
  bool selected_ = false;
  int generation_ = 0;  ///< Counts the resets, so that a thumbnail that was asked for before one is known as stale.
  QTimer updateTimer_;

  ThumbnailImage* outerPicture_;
  ThumbnailImage* innerPicture_;
  LikeLabel* likeLabel_;
  QLabel* captionLabel_;
  QLabel* subCaptionLabel_;
};
