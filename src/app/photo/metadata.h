#pragma once

#include <QByteArray>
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
