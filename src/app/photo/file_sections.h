#pragma once

#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/photo/file_format.h"

// What the readers of JPEG segments and PNG chunks share.

/// How an Exif block begins in a JPEG segment, and in the texts in which other programs put one.
constexpr std::string_view exif_signature{"Exif\0\0", 6};

/// A segment of a JPEG file or a chunk of a PNG file.
struct Section {
  std::string_view type;
  std::string_view data;
};

template <class Integer>
std::string bigEndian(std::size_t value) {
  std::string bytes(sizeof(Integer), '\0');
  qToBigEndian(static_cast<Integer>(value), bytes.data());
  return bytes;
}

/// Where the stated density stands in the file: the JFIF unit, or the pHYs chunk's length.
struct DensityPlace {
  StatedDensity density;
  std::size_t at = 0;
};
