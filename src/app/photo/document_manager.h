#pragma once

#include <QImage>
#include <string>

#include "app/manager_base.h"
#include "app/photo/photo.h"

/// Owns the one photograph that is being edited, and writes the result over its file. GUI thread only.
class DocumentManager final : public ManagerBase {
 public:
  int priority() const override { return 1; }
  std::string name() const override { return "Document Manager"; }

  /// A failure leaves the photograph that was loaded before, and its path.
  bool loadImage(const std::string& path);
  /// The longest side, in pixels, of a picture that the editor can render; `loadImage` refuses a longer one. 0 for no
  /// bound.
  void setLargestSide(int pixels) { largestSide_ = pixels; }
  /// Upright, as its orientation tag says. Null until a load has succeeded.
  const QImage& image() const { return photo_.image; }
  /// Whether a load has been tried and none has succeeded, so that there is no picture to show or to save.
  bool hasNoPicture() const { return triedToLoad_ && photo_.image.isNull(); }
  const std::string& path() const { return path_; }

  /// Writes an upright picture with the loaded photograph's orientation, colour profile, resolution and metadata.
  /// A failure leaves the file as it was.
  bool saveImage(const QImage& image, const std::string& path);
  bool saveResult(const QImage& image) { return saveImage(image, path_); }

  /// Why the last load or save failed, in words for the user.
  const std::string& lastError() const { return lastError_; }
  /// Why `saveResult` will fail whatever the edit, in the words that `lastError` then has; empty where it will try.
  /// Known from the load on, which makes the new file once with a small picture.
  std::string refusal() const;

  /// The picture that waits to be loaded; empty for none.
  const std::string& pendingImagePath() const { return pendingPath_; }
  void setPendingImagePath(std::string path) { pendingPath_ = std::move(path); }

 private:
  Photo photo_;
  std::string path_;
  std::string pendingPath_;
  std::string lastError_;
  int largestSide_ = 0;
  bool triedToLoad_ = false;
};
