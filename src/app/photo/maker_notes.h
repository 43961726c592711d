#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/photo/tiff_layout.h"

// The maker note of a TIFF file's Exif data, and what its entries point to.

/// Where a maker note stands and all that its entries reach, which a new file holds at the same offsets, so that their
/// offsets hold whether they count from the file's header or from the note.
struct MakerNoteReach {
  std::uint32_t offset = 0;       ///< The note's.
  std::vector<TiffRange> ranges;  ///< The note and the values and directories that it points to, in order.
  /// Whether the note's offsets hold wherever it is put: they count from the note itself, and point into it.
  bool movable = false;
  /// Whether its directory, read in the byte order that its kind has, runs past its end, so that what a reader takes
  /// from there is not the note's.
  bool overrun = false;
  /// Why it cannot be kept where it stood, a sentence for the user; empty where it can.
  std::string refusal;

  bool operator==(const MakerNoteReach&) const = default;
};

/// That of the maker note in the Exif directory of a classic TIFF file; none where it has none, or the note is so short
/// that it stands in its entry.
std::optional<MakerNoteReach> makerNoteReach(std::string_view file);
