#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the blocks of a classic TIFF file stand.

/// Bytes of a TIFF file at their offset from its header.
struct TiffRange {
  std::uint32_t offset = 0;
  std::string bytes;

  std::uint64_t end() const { return offset + std::uint64_t{bytes.size()}; }
  bool operator==(const TiffRange&) const = default;
};

/// Reads the numbers of a TIFF file, or of a part of one, in a byte order; none where they lie past its end.
class TiffNumbers {
 public:
  TiffNumbers(std::string_view file, bool little) : file_(file), little_(little) {}

  bool little() const { return little_; }
  bool holds(std::uint64_t at, std::uint64_t size) const { return at <= file_.size() && size <= file_.size() - at; }
  /// An unsigned number of 1 to 4 bytes.
  std::optional<std::uint32_t> number(std::uint64_t at, std::size_t size) const;
  std::optional<std::uint32_t> u16(std::uint64_t at) const { return number(at, 2); }
  std::optional<std::uint32_t> u32(std::uint64_t at) const { return number(at, 4); }

 private:
  std::string_view file_;
  bool little_;
};

/// The ranges in order, those that touch or overlap as one.
std::vector<TiffRange> mergedRanges(std::vector<TiffRange> ranges);

/// `file`, a classic TIFF file, laid out anew: each of `kept` at its offset with its bytes, the maker note of the Exif
/// directory at `makerNoteAt`, where `kept` must hold the bytes that it has in `file`, and the header, the
/// directories, their values and the pictures around them, at even offsets, the directories first. What no directory
/// reaches is left out. None where `file` cannot be parsed whole, or its pictures could not be located anew.
std::optional<std::string> tiffLaidOutAround(std::string_view file, const std::vector<TiffRange>& kept,
                                             std::uint32_t makerNoteAt);
