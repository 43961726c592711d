#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>
#include <string_view>

#include "app/photo/orientation.h"
#include "base/error.h"

/// The Exif, IPTC and XMP data, the comments and the colour profile of an image file, which is passed as its bytes.
class Metadata {
 public:
  /// None.
  Metadata();

  static velantor::Expected<Metadata> read(std::string_view file);

  /// `file`, freshly encoded, with this metadata in it. Fails unless all of it can be read back from the result.
  velantor::Expected<std::string> writeInto(std::string_view file) const;

  /// The same with its Exif thumbnail made anew from `stored`, the new pixels as they are stored, at the old
  /// thumbnail's size; or without one where it cannot be made.
  Metadata withThumbnailOf(const QImage& stored) const;

  /// The Exif orientation.
  Orientation orientation() const;
  /// The Exif resolution, along the stored rows and columns.
  std::optional<QSize> dotsPerMeter() const;

  /// An ICC profile; empty for none.
  QByteArray colorProfile;

 private:
  struct Tags;
  std::shared_ptr<const Tags> tags_;
};
