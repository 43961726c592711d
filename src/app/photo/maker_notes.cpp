#include "app/photo/maker_notes.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "app/photo/tiff_entries.h"

using namespace std::string_view_literals;

namespace {

constexpr std::uint16_t exif_tag = 0x8769, maker_note_tag = 0x927c, make_tag = 0x010f;
constexpr std::uint16_t ascii_type = 2, short_type = 3, long_type = 4, undefined_type = 7, ifd_type = 13;
constexpr std::uint64_t header_size = 8, entry_size = 12;
constexpr int deepest = 8;

/// Where a note's directory begins: at `at`; at the little-endian offset stored at `at`; after the TIFF header at `at`.
enum class Start { directory, pointer, header };
/// What the offsets of its entries count from: the file's header, the note's start, or its own TIFF header.
enum class Base { file, note, header };
/// The byte order of its numbers: the file's, a fixed one, or that which "II" or "MM" at `orderAt` names.
enum class Order { file, little, big, marked };

/// A tag whose value locates a picture, and the tag that gives its size.
using PictureTags = std::pair<std::uint16_t, std::uint16_t>;

struct Layout {
  std::string_view maker;  ///< As the user knows it; empty where the note does not tell, and the file's Make does.
  std::string_view opening;
  Start start;
  std::uint32_t at;
  Base base;
  Order order = Order::file;
  std::uint32_t orderAt = 0;
  /// The tags whose LONG values point to directories of the maker's, or whose blocks hold one, beside those of the
  /// type for it.
  std::span<const std::uint16_t> subDirectories = {};
  std::span<const PictureTags> pictures = {};
};

constexpr std::uint16_t nikon_directories[] = {0x0011, 0x0e10};  // the preview's, the scan's
constexpr PictureTags nikon_pictures[] = {{0x0201, 0x0202}};
/// Equipment, camera settings, raw development (two), image processing, focus, raw information.
constexpr std::uint16_t olympus_directories[] = {0x2010, 0x2020, 0x2030, 0x2031, 0x2040, 0x2050, 0x3000};
constexpr PictureTags olympus_pictures[] = {{0x0101, 0x0102}, {0x0088, 0x0089}};
constexpr PictureTags pentax_pictures[] = {{0x0004, 0x0003}};

/// How maker notes begin, in the order in which they are told apart. A note that begins in no other way has its
/// directory at its start and counts from the file's header, as Canon's, Kodak's and DJI's do.
constexpr Layout layouts[] = {
    {"Nikon", "Nikon\0\x02"sv, Start::header, 10, Base::header, Order::file, 0, nikon_directories, nikon_pictures},
    {"Nikon", "Nikon\0\x01\0"sv, Start::directory, 8, Base::file},
    {"Olympus", "OLYMPUS\0"sv, Start::directory, 12, Base::note, Order::marked, 8, olympus_directories,
     olympus_pictures},
    {"OM System", "OM SYSTEM\0"sv, Start::directory, 16, Base::note, Order::marked, 12, olympus_directories,
     olympus_pictures},
    {"Olympus", "OLYMP\0"sv, Start::directory, 8, Base::file, Order::file, 0, olympus_directories, olympus_pictures},
    {"Fujifilm", "FUJIFILM"sv, Start::pointer, 8, Base::note, Order::little},
    {"Apple", "Apple iOS\0"sv, Start::directory, 14, Base::note, Order::big},
    {"Panasonic", "Panasonic\0\0\0"sv, Start::directory, 12, Base::file},
    {"Sony", "SONY DSC \0\0\0"sv, Start::directory, 12, Base::file},
    {"Sony", "SONY CAM \0\0\0"sv, Start::directory, 12, Base::file},
    {"Pentax", "PENTAX \0"sv, Start::directory, 10, Base::note, Order::marked, 8, {}, pentax_pictures},
    {"Pentax", "AOC\0"sv, Start::directory, 6, Base::file, Order::marked, 4, {}, pentax_pictures},
    {"Sigma", "SIGMA\0\0\0"sv, Start::directory, 10, Base::file},
    {"Sigma", "FOVEON\0\0"sv, Start::directory, 10, Base::file},
    {"Casio", "QVC\0\0\0"sv, Start::directory, 6, Base::file},
    {""sv, ""sv, Start::directory, 0, Base::file},
};

/// `path` holds the tags of the entries that lead to what cannot be followed, from the note's own directory down.
std::string unfollowable(const std::string& maker, const std::vector<std::uint16_t>& path) {
  const auto hex = [](std::uint16_t tag) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[tag >> shift & 0xf];
    return text;
  };
  std::string where;
  for (std::size_t i = 0; i < path.size(); ++i) where += (i == 0 ? ", in their tag " : ", at its tag ") + hex(path[i]);
  return maker + " in the Exif data point" + where + (where.empty() ? " " : ", ") +
         "to data that is not in the file, or that cannot be followed, so they would be lost.";
}

std::string inHeader(const std::string& maker) {
  return maker +
         " in the Exif data reach into the file's header, where the new file's own must stand, so they would "
         "be lost.";
}

struct Entry {
  std::uint16_t tag = 0, type = 0;
  std::uint32_t count = 0, value = 0;  ///< The value as a number, where it is one that fits.
  std::uint64_t size = 0;
  std::uint64_t place = 0;  ///< Of the value's field.
};

/// Follows the note's directories and the values of their entries.
class Follower {
 public:
  Follower(std::string_view file, const Layout& layout, bool little, std::uint64_t base)
      : file_(file), numbers_(file, little), layout_(layout), base_(base) {}

  bool little() const { return numbers_.little(); }

  /// The directory's count of entries, where they all lie before `end`. A directory may have none.
  std::optional<std::uint32_t> entries(std::uint64_t at, std::uint64_t end) const {
    const auto count = numbers_.u16(at);
    if (!count || at + 2 + *count * entry_size > end) return std::nullopt;
    return count;
  }

  /// Adds what the directory at `at` reaches to `ranges`; false where that cannot be followed, and then `unfollowed`
  /// holds the tags of the entries that lead there, the deepest first.
  bool follow(std::uint64_t at, int depth) {
    const auto count = entries(at, file_.size());
    if (!count || depth > deepest || !seen_.insert(at).second) return false;
    std::uint64_t end = at + 2 + *count * entry_size;
    if (numbers_.holds(end, 4)) end += 4;  // The offset of a next directory, which makers seldom use.
    add(at, end - at);
    std::vector<Entry> all;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const std::uint64_t place = at + 2 + i * entry_size;
      Entry entry{.tag = static_cast<std::uint16_t>(*numbers_.u16(place)),
                  .type = static_cast<std::uint16_t>(*numbers_.u16(place + 2)),
                  .count = *numbers_.u32(place + 4),
                  .place = place + 8};
      // No reader can tell how long a value of an unknown type is, nor read it.
      if (tiffTypeSize(entry.type) == 0) continue;
      entry.size = std::uint64_t{tiffTypeSize(entry.type)} * entry.count;
      entry.value = entry.size > 4 || entry.type == long_type || entry.type == ifd_type ? *numbers_.u32(place + 8)
                    : entry.type == short_type                                          ? *numbers_.u16(place + 8)
                                                                                        : 0;
      all.push_back(entry);
      if (entry.size > 4) {
        if (!numbers_.holds(base_ + entry.value, entry.size)) return unfollowedAt(entry.tag);
        add(base_ + entry.value, entry.size);
      }
    }
    for (const Entry& entry : all) {
      // The maker names the tags of its own directory; those of the directories below mean other things.
      const bool named =
          depth == 0 && std::ranges::find(layout_.subDirectories, entry.tag) != layout_.subDirectories.end();
      if (entry.type == ifd_type || (named && entry.type == long_type)) {
        for (std::uint32_t i = 0; i < entry.count; ++i) {
          const auto offset = entry.count == 1 ? entry.value : numbers_.u32(base_ + entry.value + 4 * i);
          if (!offset || !follow(base_ + *offset, depth + 1)) return unfollowedAt(entry.tag);
        }
      } else if (named && entry.type == undefined_type && entry.size > 4) {
        if (!follow(base_ + entry.value, depth + 1)) return unfollowedAt(entry.tag);  // A block that holds one.
      }
    }
    for (const auto& [offsetTag, sizeTag] : layout_.pictures) {
      const auto offset = std::ranges::find(all, offsetTag, &Entry::tag);
      const auto size = std::ranges::find(all, sizeTag, &Entry::tag);
      if (offset == all.end() || size == all.end() || offset->count != 1 || size->count != 1) continue;
      if (!numbers_.holds(base_ + offset->value, size->value)) return unfollowedAt(offsetTag);
      add(base_ + offset->value, size->value);
    }
    return true;
  }

  std::vector<TiffRange> ranges;
  std::vector<std::uint16_t> unfollowed;

 private:
  bool unfollowedAt(std::uint16_t tag) {
    unfollowed.push_back(tag);
    return false;
  }

  void add(std::uint64_t at, std::uint64_t size) {
    if (size > 0) ranges.push_back({static_cast<std::uint32_t>(at), std::string(file_.substr(at, size))});
  }

  std::string_view file_;
  TiffNumbers numbers_;
  const Layout& layout_;
  std::uint64_t base_;
  std::set<std::uint64_t> seen_;
};

/// Where the note of the Exif directory stands, and who made the camera, as the file's Make states it.
struct FoundNote {
  std::uint32_t offset = 0, size = 0;
  std::string make;
};

/// The note of the Exif directory; none where the file has none outside its entry.
std::optional<FoundNote> makerNoteIn(std::string_view file) {
  const bool little = file.starts_with("II*\0"sv);
  if (!little && !file.starts_with("MM\0*"sv)) return std::nullopt;
  const TiffNumbers numbers(file, little);
  const auto find = [&](std::optional<std::uint32_t> directory, std::uint16_t tag) -> std::optional<Entry> {
    const auto count = directory ? numbers.u16(*directory) : std::nullopt;
    for (std::uint32_t i = 0; count && i < *count; ++i) {
      const std::uint64_t place = *directory + 2 + i * entry_size;
      const auto found = numbers.u16(place), type = numbers.u16(place + 2), values = numbers.u32(place + 4),
                 value = numbers.u32(place + 8);
      if (!found || !type || !values || !value) return std::nullopt;
      if (*found == tag) {
        return Entry{.tag = tag,
                     .type = static_cast<std::uint16_t>(*type),
                     .count = *values,
                     .value = *value,
                     .size = std::uint64_t{tiffTypeSize(*type)} * *values,
                     .place = place + 8};
      }
    }
    return std::nullopt;
  };
  const auto exif = find(numbers.u32(4), exif_tag);
  if (!exif || exif->count != 1 || (exif->type != long_type && exif->type != ifd_type)) return std::nullopt;
  const auto note = find(exif->value, maker_note_tag);
  if (!note || note->size <= 4 || !numbers.holds(note->value, note->size)) return std::nullopt;
  FoundNote found{.offset = note->value, .size = static_cast<std::uint32_t>(note->size)};
  if (const auto make = find(numbers.u32(4), make_tag); make && make->type == ascii_type) {
    const std::uint64_t at = make->size > 4 ? make->value : make->place;
    if (numbers.holds(at, make->size)) found.make = file.substr(at, make->size);
    found.make.erase(std::min(found.make.find('\0'), found.make.find_last_not_of(' ') + 1));
  }
  return found;
}

}  // namespace

std::optional<MakerNoteReach> makerNoteReach(std::string_view file) {
  const auto found = makerNoteIn(file);
  if (!found) return std::nullopt;
  const auto [offset, size, make] = *found;
  const std::string_view note = file.substr(offset, size);
  const Layout& layout = *std::ranges::find_if(layouts, [&](const Layout& l) { return note.starts_with(l.opening); });
  MakerNoteReach reach{.offset = offset, .ranges = {{offset, std::string(note)}}};
  const std::string_view maker = layout.maker.empty() ? std::string_view(make) : layout.maker;
  const std::string notes = maker.empty() ? "The camera maker's notes" : std::string(maker) + "'s maker notes";

  const bool fileLittle = file.starts_with("II");
  const TiffNumbers inNote(note, fileLittle);
  std::uint64_t directory = layout.at, base = layout.base == Base::note ? offset : 0;
  bool little = layout.order == Order::little || (layout.order == Order::file && fileLittle);
  if (layout.order == Order::marked) {
    const std::string_view mark = note.substr(std::min<std::size_t>(layout.orderAt, size), 2);
    little = mark == "II" || (mark != "MM" && fileLittle);
  }
  if (layout.start == Start::pointer) directory = TiffNumbers(note, true).u32(layout.at).value_or(size);
  if (layout.start == Start::header) {
    const std::string_view header = note.substr(std::min<std::size_t>(layout.at, size));
    little = header.starts_with("II*\0"sv);
    const bool tiff = little || header.starts_with("MM\0*"sv);
    base = offset + layout.at;
    directory = tiff ? layout.at + TiffNumbers(header, little).u32(4).value_or(size) : size;
  }
  // A note whose bytes are no directory where its kind has one holds no offsets; that of no known kind may hold its
  // numbers in the other order.
  std::optional<Follower> follower;
  for (const bool order : {little, !little}) {
    follower.emplace(file, layout, order, base);
    if (follower->entries(offset + directory, offset + std::uint64_t{size}).value_or(0) > 0) break;
    follower.reset();
    if (!layout.opening.empty()) break;
  }
  reach.overrun = !follower || follower->little() != little;
  if (!follower) {
    reach.movable = true;
    return reach;
  }
  if (!follower->follow(offset + directory, 0)) {
    reach.refusal = unfollowable(notes, {follower->unfollowed.rbegin(), follower->unfollowed.rend()});
    return reach;
  }
  follower->ranges.push_back(reach.ranges.front());
  reach.ranges = mergedRanges(std::move(follower->ranges));
  if (reach.ranges.front().offset < header_size) reach.refusal = inHeader(notes);
  reach.movable = layout.base != Base::file && reach.ranges.size() == 1 && reach.ranges.front().offset == offset &&
                  reach.ranges.front().bytes.size() == size;
  return reach;
}
