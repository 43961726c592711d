#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The entries of a TIFF directory.

/// An entry of a TIFF directory, its value in the byte order of the file.
struct TiffEntry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::string value;

  bool operator==(const TiffEntry&) const = default;
};

/// The size in bytes of a value of a TIFF field type, from BYTE (1) to IFD (13); 0 for a type that is not one.
std::size_t tiffTypeSize(std::uint32_t type);

/// Puts the entries into the first directory of a TIFF file, in place of those with the same tags. The new directory
/// and the longer values go to the end of the file. False if the file is not a classic TIFF file.
bool setTiffEntries(std::string& file, const std::vector<TiffEntry>& entries);
