/*
 * Changes the first directory of a TIFF held in a string by appending to it. setTiffEntries reads
 * the old table through TiffBytes, appends the longer values, then the new table, and last points
 * the header at that table. The old table and old values stay where they were, so other offsets
 * into the file remain valid.
 */
#include "app/photo/tiff_entries.h"

#include <QtEndian>
#include <algorithm>
#include <utility>

using namespace std::string_view_literals;

namespace {

// Refers to the string itself, so it goes on working while the file grows. get() checks no bounds:
// setTiffEntries does that before it reads.
class TiffBytes {
 public:
  explicit TiffBytes(std::string& file) : file_(file), little_(file.starts_with("II")) {}

  template <class Integer>
  Integer get(std::size_t at) const {
    return little_ ? qFromLittleEndian<Integer>(&file_[at]) : qFromBigEndian<Integer>(&file_[at]);
  }

  template <class Integer>
  std::string bytes(Integer value) const {
    std::string result(sizeof(Integer), '\0');
    little_ ? qToLittleEndian(value, result.data()) : qToBigEndian(value, result.data());
    return result;
  }

  /// At an even offset, as TIFF wants.
  std::uint32_t append(std::string_view bytes) {
    if (file_.size() % 2) file_ += '\0';
    const auto at = static_cast<std::uint32_t>(file_.size());
    file_ += bytes;
    return at;
  }

 private:
  std::string& file_;
  bool little_;
};

}  // namespace

std::size_t tiffTypeSize(std::uint32_t type) {
  constexpr std::size_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  return type < std::size(sizes) ? sizes[type] : 0;
}

bool setTiffEntries(std::string& file, const std::vector<TiffEntry>& entries) {
  constexpr std::size_t header = 8, entry_size = 12;
  if (!(file.starts_with("II*\0"sv) || file.starts_with("MM\0*"sv)) || file.size() < header) return false;
  TiffBytes tiff(file);
  const auto directory = tiff.get<std::uint32_t>(4);
  if (directory > file.size() - 2) return false;
  const std::size_t count = tiff.get<std::uint16_t>(directory);
  // The count, the entries and the next directory's offset must fit: 3 entries at offset 8 need 8
  // + 2 + 36 + 4 = 50 bytes.
  if (directory + 2 + count * entry_size + 4 > file.size()) return false;

  std::vector<std::pair<std::uint16_t, std::string>> written;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = directory + 2 + i * entry_size;
    written.emplace_back(tiff.get<std::uint16_t>(at), file.substr(at, entry_size));
  }
  const std::uint32_t next = tiff.get<std::uint32_t>(directory + 2 + count * entry_size);
  for (const TiffEntry& entry : entries) {
    // An entry whose value does not match its type and count is passed over, and the function
    // still returns true.
    if (entry.value.size() != tiffTypeSize(entry.type) * entry.count || entry.value.empty()) continue;
    std::string value = entry.value;
    if (value.size() <= 4) {
      value.resize(4, '\0');
    } else {
      value = tiff.bytes(tiff.append(value));
    }
    // This also drops what an earlier round put in, so the last of several entries with one tag
    // wins.
    std::erase_if(written, [&](const auto& old) { return old.first == entry.tag; });
    written.emplace_back(entry.tag, tiff.bytes(entry.tag) + tiff.bytes(entry.type) + tiff.bytes(entry.count) + value);
  }
  // TIFF wants the tags of a directory in ascending order.
  std::ranges::stable_sort(written, {}, &std::pair<std::uint16_t, std::string>::first);

  std::string table = tiff.bytes(static_cast<std::uint16_t>(written.size()));
  for (const auto& [tag, bytes] : written) table += bytes;
  table += tiff.bytes(next);
  file.replace(4, 4, tiff.bytes(tiff.append(table)));
  return true;
}
