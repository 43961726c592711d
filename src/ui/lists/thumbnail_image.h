#pragma once

#include <QImage>
#include <QLabel>

/// A square thumbnail, or the word that it is still to come.
class ThumbnailImage final : public QLabel {
 public:
  ThumbnailImage(int side, QWidget* parent);

  /// A larger picture is cut down to its centre, not scaled.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  /// What it shows in place of a picture: that one is still to come, or that there is none to make it of.
  static QString waitingWords();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
};
