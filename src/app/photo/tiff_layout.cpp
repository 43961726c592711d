/*
 * Rebuilds a TIFF so that given byte ranges keep their offsets and all else is placed around them.
 * Parser reads the directories from the first one on into a flat vector whose items refer to each
 * other by index, and gives up on the whole file at the first thing it cannot follow. Space then
 * hands out room, first to the header and the kept ranges, then to directories and values, then to
 * pictures. Once all places are known, the tables are written with new offsets.
 */
#include "app/photo/tiff_layout.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "app/photo/tiff_entries.h"

using namespace std::string_view_literals;

namespace {

constexpr std::uint16_t exif_tag = 0x8769, gps_tag = 0x8825, interop_tag = 0xa005, sub_ifds_tag = 0x014a;
constexpr std::uint16_t maker_note_tag = 0x927c;
constexpr std::uint16_t short_type = 3, long_type = 4, ifd_type = 13;
constexpr std::uint64_t header_size = 8, entry_size = 12;
// Bounds the depth of the recursion in Parser::directory as well as the work.
constexpr std::size_t most_directories = 256;

/// The entries whose values locate pictures, each with the one that gives their sizes: strips, tiles, a JPEG
/// thumbnail.
constexpr std::pair<std::uint16_t, std::uint16_t> picture_tags[] = {
    {0x0111, 0x0117}, {0x0144, 0x0145}, {0x0201, 0x0202}};

/// The tags of the standard whose values are offsets of directories, beside those of the type for it.
bool pointsToDirectories(std::uint16_t tag, std::uint16_t type) {
  // One of these tags with another type, such as SHORT, is copied as a plain value.
  const bool offsets = type == long_type || type == ifd_type;
  return offsets &&
         (type == ifd_type || tag == exif_tag || tag == gps_tag || tag == interop_tag || tag == sub_ifds_tag);
}

struct Entry {
  std::uint16_t tag = 0, type = 0;
  std::uint32_t count = 0;
  std::string value;                       ///< In the file's byte order; offsets are written anew.
  std::vector<std::size_t> directories;    ///< Those that it points to.
  // Views into the file given to Parser, which must outlive the entry.
  std::vector<std::string_view> pictures;  ///< Those that it locates.
  // Set for the maker note tag only in a directory that an Exif pointer led to; elsewhere the tag
  // is an ordinary value.
  bool makerNote = false;
};

struct Directory {
  std::vector<Entry> entries;
  std::vector<std::size_t> children;  ///< The directories that its entries point to, then the next one.
  std::optional<std::size_t> next;
};

class Parser {
 public:
  Parser(std::string_view file, bool little) : file_(file), numbers_(file, little) {}

  /// The index of the directory among `directories`, which hold those it reaches before it.
  std::optional<std::size_t> directory(std::uint32_t at, bool exif) {
    // An offset met a second time fails the parse. This ends loops, and it makes the result a
    // tree, so that the later walk places a directory once.
    if (!seen_.insert(at).second || seen_.size() > most_directories) return std::nullopt;
    const auto count = numbers_.u16(at);
    if (!count || !numbers_.holds(at, 2 + *count * entry_size + 4)) return std::nullopt;
    Directory directory;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const std::uint64_t place = at + 2 + i * entry_size;
      Entry entry{.tag = static_cast<std::uint16_t>(*numbers_.u16(place)),
                  .type = static_cast<std::uint16_t>(*numbers_.u16(place + 2)),
                  .count = *numbers_.u32(place + 4)};
      // In 64 bits, as 8 bytes times a 32-bit count would wrap in 32.
      const std::uint64_t size = std::uint64_t{tiffTypeSize(entry.type)} * entry.count;
      if (size == 0 && entry.count != 0) return std::nullopt;  // A type whose size is unknown.
      // Up to 4 bytes stand in the entry itself: two SHORTs do, while three take 6 bytes and stand
      // at the offset given there.
      const std::uint64_t start = size > 4 ? *numbers_.u32(place + 8) : place + 8;
      if (!numbers_.holds(start, size)) return std::nullopt;
      entry.value = file_.substr(start, size);
      entry.makerNote = exif && entry.tag == maker_note_tag;
      directory.entries.push_back(std::move(entry));
    }
    for (Entry& entry : directory.entries) {
      if (!pointsToDirectories(entry.tag, entry.type)) continue;
      for (std::uint32_t i = 0; i < entry.count; ++i) {
        const auto child = this->directory(valueAt(entry, i), entry.tag == exif_tag);
        if (!child) return std::nullopt;
        entry.directories.push_back(*child);
        directory.children.push_back(*child);
      }
    }
    if (!locatePictures(directory)) return std::nullopt;
    if (const std::uint32_t next = *numbers_.u32(at + 2 + *count * entry_size); next != 0) {
      directory.next = this->directory(next, false);
      if (!directory.next) return std::nullopt;
      directory.children.push_back(*directory.next);
    }
    // Added after all that it reaches, so children have lower indices than their parent and the
    // first directory comes last.
    directories.push_back(std::move(directory));
    return directories.size() - 1;
  }

  std::vector<Directory> directories;

 private:
  // `i` must be below the entry's count; the value then holds the number, as its length is the
  // type's size times the count.
  std::uint32_t valueAt(const Entry& entry, std::uint32_t i) const {
    const std::size_t size = tiffTypeSize(entry.type);
    return *TiffNumbers(entry.value, numbers_.little()).number(i * size, size);
  }

  /// The pictures that the directory's entries locate; their offsets become LONGs, which any offset fits.
  bool locatePictures(Directory& directory) const {
    for (const auto& [offsetTag, sizeTag] : picture_tags) {
      const auto offsets = std::ranges::find(directory.entries, offsetTag, &Entry::tag);
      const auto sizes = std::ranges::find(directory.entries, sizeTag, &Entry::tag);
      if (offsets == directory.entries.end() && sizes == directory.entries.end()) continue;
      // Offsets without sizes, or sizes without offsets, would leave picture data that cannot be
      // moved, so the parse fails.
      if (offsets == directory.entries.end() || sizes == directory.entries.end()) return false;
      const auto whole = [](std::uint16_t type) { return type == short_type || type == long_type; };
      if (!whole(offsets->type) || !whole(sizes->type) || offsets->count != sizes->count) return false;
      for (std::uint32_t i = 0; i < offsets->count; ++i) {
        const std::uint32_t start = valueAt(*offsets, i), size = valueAt(*sizes, i);
        if (!numbers_.holds(start, size)) return false;
        offsets->pictures.push_back(file_.substr(start, size));
      }
      offsets->type = long_type;
      // Zeros stand in for the offsets until the pictures are placed, but the length must be right
      // now, since room is taken by it: two SHORT offsets grow from 4 bytes to 8 and so move out
      // of the entry.
      offsets->value.assign(4 * std::uint64_t{offsets->count}, '\0');
    }
    return true;
  }

  std::string_view file_;
  TiffNumbers numbers_;
  std::set<std::uint32_t> seen_;
};

/// The parts of a file that are taken, in order and apart.
class Space {
 public:
  // Parts that overlap or touch become one, which keeps the list sorted with real gaps between its
  // parts, as place() and end() need.
  void take(std::uint64_t start, std::uint64_t end) {
    taken_.emplace_back(start, end);
    std::ranges::sort(taken_);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> merged;
    for (const auto& part : taken_) {
      if (!merged.empty() && part.first <= merged.back().second) {
        merged.back().second = std::max(merged.back().second, part.second);
      } else {
        merged.push_back(part);
      }
    }
    taken_ = std::move(merged);
  }

  /// The first even offset from which `size` bytes are free, which it takes.
  std::uint64_t place(std::uint64_t size) {
    // With 0 to 8 and 20 to 31 taken, 10 bytes go to 8, as 18 is not beyond 20; 13 bytes do not
    // fit there and go to 32, the even offset after 31.
    std::uint64_t at = header_size;
    for (const auto& [start, end] : taken_) {
      if (at + size <= start) break;
      at = std::max(at, end + end % 2);
    }
    // At least one byte is taken, so that the offset of an empty picture still lies before end().
    take(at, at + std::max<std::uint64_t>(size, 1));
    return at;
  }

  std::uint64_t end() const { return taken_.empty() ? 0 : taken_.back().second; }

 private:
  std::vector<std::pair<std::uint64_t, std::uint64_t>> taken_;
};

// The low `size` bytes of the value: 0x0112 in two bytes is 12 01 in little-endian order and 01 12
// in big-endian.
std::string bytesOf(std::uint64_t value, std::size_t size, bool little) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[little ? i : size - 1 - i] = static_cast<char>(value >> (8 * i) & 0xff);
  return bytes;
}

}  // namespace

// `size` may be 4 at most, as the result has 32 bits. The bytes 01 02 give 258 in big-endian order
// and 513 in little-endian.
std::optional<std::uint32_t> TiffNumbers::number(std::uint64_t at, std::size_t size) const {
  if (!holds(at, size)) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= std::uint32_t{static_cast<std::uint8_t>(file_[at + i])} << 8 * (little_ ? i : size - 1 - i);
  }
  return value;
}

std::vector<TiffRange> mergedRanges(std::vector<TiffRange> ranges) {
  std::ranges::sort(ranges, {}, &TiffRange::offset);
  std::vector<TiffRange> merged;
  for (TiffRange& range : ranges) {
    if (!merged.empty() && range.offset <= merged.back().end()) {
      TiffRange& last = merged.back();
      // Only the part beyond the last range is added: after 10 to 20, a range from 15 to 25 gives
      // its bytes from index 5 on. Where two overlap, the bytes of the one that came first in the
      // order stay.
      if (range.end() > last.end()) last.bytes += range.bytes.substr(last.end() - range.offset);
    } else {
      merged.push_back(std::move(range));
    }
  }
  return merged;
}

// None as well where the file holds no maker note of more than 4 bytes, or where `kept` does not
// have its bytes at `makerNoteAt`.
std::optional<std::string> tiffLaidOutAround(std::string_view file, const std::vector<TiffRange>& kept,
                                             std::uint32_t makerNoteAt) {
  const bool little = file.starts_with("II*\0"sv);
  if (!little && !file.starts_with("MM\0*"sv)) return std::nullopt;
  Parser parser(file, little);
  const auto first = TiffNumbers(file, little).u32(4);
  const auto root = first ? parser.directory(*first, false) : std::nullopt;
  if (!root) return std::nullopt;
  const std::vector<Directory>& directories = parser.directories;

  Space space;
  space.take(0, header_size);
  // Taken before anything is placed, so that place() goes around them. A range within the header
  // would clash with the one written below.
  for (const TiffRange& range : kept) {
    if (range.offset < header_size) return std::nullopt;
    space.take(range.offset, range.end());
  }
  // The directories and their values, each directory before those it points to; then the pictures.
  std::vector<std::uint64_t> directoryAt(directories.size());
  // `valueAt` has an item for each entry, 0 where no room is needed, so that both share an index.
  // `picturesAt` runs on through all the entries of a directory.
  std::vector<std::vector<std::uint64_t>> valueAt(directories.size()), picturesAt(directories.size());
  std::vector<std::size_t> order;
  const std::function<void(std::size_t)> walk = [&](std::size_t index) {
    order.push_back(index);
    const Directory& directory = directories[index];
    directoryAt[index] = space.place(2 + directory.entries.size() * entry_size + 4);
    for (const Entry& entry : directory.entries) {
      const bool outside = entry.value.size() > 4 && !entry.makerNote;
      valueAt[index].push_back(outside ? space.place(entry.value.size()) : 0);
    }
    for (const std::size_t child : directory.children) walk(child);
  };
  walk(*root);
  for (const std::size_t index : order) {
    for (const Entry& entry : directories[index].entries) {
      for (const std::string_view picture : entry.pictures) picturesAt[index].push_back(space.place(picture.size()));
    }
  }
  // Offsets in the file have 32 bits. All places lie before the end, so this one check covers
  // them, and it comes before the memory is asked for.
  if (space.end() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;

  // Gaps between the parts and padding bytes stay zero.
  std::string laid(space.end(), '\0');
  const auto put = [&](std::uint64_t at, std::string_view bytes) { laid.replace(at, bytes.size(), bytes); };
  put(0, little ? "II*\0"sv : "MM\0*"sv);
  put(4, bytesOf(directoryAt[*root], 4, little));
  for (const TiffRange& range : kept) put(range.offset, range.bytes);
  bool noteKept = false;
  for (const std::size_t index : order) {
    const Directory& directory = directories[index];
    std::string table = bytesOf(directory.entries.size(), 2, little);
    // Counts on across the entries, in the order in which the pictures were placed.
    std::size_t picture = 0;
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
      const Entry& entry = directory.entries[i];
      std::string value = entry.value;
      if (!entry.directories.empty()) {
        value.clear();
        for (const std::size_t child : entry.directories) value += bytesOf(directoryAt[child], 4, little);
      }
      if (!entry.pictures.empty()) {
        value.clear();
        for (std::size_t p = 0; p < entry.pictures.size(); ++p, ++picture) {
          put(picturesAt[index][picture], entry.pictures[p]);
          value += bytesOf(picturesAt[index][picture], 4, little);
        }
      }
      if (entry.makerNote && entry.value.size() > 4) {
        // The note stands where it stood, in the bytes that are kept there.
        noteKept = std::ranges::any_of(kept, [&](const TiffRange& range) {
          // The first test keeps the subtraction in the next line from going below zero.
          return range.offset <= makerNoteAt && makerNoteAt + std::uint64_t{value.size()} <= range.end() &&
                 std::string_view(range.bytes).substr(makerNoteAt - range.offset, value.size()) == value;
        });
        // The note is not copied, only pointed to, since offsets inside it may count from the
        // start of the file.
        value = bytesOf(makerNoteAt, 4, little);
      } else if (value.size() > 4) {
        put(valueAt[index][i], value);
        value = bytesOf(valueAt[index][i], 4, little);
      }
      // Pads a short value to the 4 bytes of its field; offsets have 4 already. This keeps the
      // table at the 2 + 12 * n + 4 bytes reserved for it.
      value.resize(4, '\0');
      table += bytesOf(entry.tag, 2, little) + bytesOf(entry.type, 2, little) + bytesOf(entry.count, 4, little) + value;
    }
    // An offset of 0 ends the chain of directories.
    table += bytesOf(directory.next ? directoryAt[*directory.next] : 0, 4, little);
    put(directoryAt[index], table);
  }
  if (!noteKept) return std::nullopt;
  return laid;
}
