#pragma once

#include <QLabel>

#include "ui/lists/thumbnail_styles.h"

/// A control image without a background, in the resolution of the screen.
class IconLabel : public QLabel {
 protected:
  IconLabel(const QString& image, QWidget* parent);

  void showImage(const QString& image);
  void changeEvent(QEvent* event) override;

 private:
  QString image_;
};

/// The star of a list item.
class LikeLabel final : public IconLabel {
  Q_OBJECT

 public:
  explicit LikeLabel(QWidget* parent);

  bool isLiked() const { return liked_; }
  void setLiked(bool liked);

 signals:
  /// Emitted at the press, which then goes on to the item.
  void clicked();

 protected:
  bool event(QEvent* event) override;

 private:
  void refresh();

  bool hovered_ = false;
  bool liked_ = false;
};

/// The mark of a fixed preset. Clicks go through to the item.
class ActionLabel final : public IconLabel {
  Q_OBJECT

 public:
  ActionLabel(ActionKind kind, QWidget* parent);
};
