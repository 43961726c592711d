#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>

#include "app/photo/file_format.h"
#include "app/photo/metadata.h"

/// A photograph with all that is needed to write another picture in its place.
struct Photo {
  QImage image;              ///< Upright, RGB888.
  QSize dotsPerMeter{0, 0};  ///< Along the stored rows and columns; 0 where the file states none.
  Metadata metadata;
  std::uint16_t tiffCompression = 0;  ///< The Compression tag of the file that it came from, if that is a TIFF file.
  /// Whether that TIFF file stores its numbers with the most significant byte first, as the new one then does: values
  /// that are carried over as they were stored are then still read as they were.
  bool tiffBigEndian = false;
  /// What the file's JFIF, pHYs or BMP header states, which goes back as it was.
  std::optional<StatedDensity> density;
};
