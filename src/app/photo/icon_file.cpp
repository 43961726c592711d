#include "app/photo/icon_file.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>

using namespace std::string_view_literals;

namespace {

constexpr std::size_t header_size = 6, entry_size = 16;
constexpr int largest_side = 256;  ///< A side of 0 in the directory stands for it.

/// The kinds of picture that an icon holds, told by how they begin: PNG, read by Qt's decoder, or BMP without its file
/// header, which the editor reads by its own header. Qt's decoder takes a BMP picture's size from the directory, and
/// other decoders from the picture. A picture of another kind is not read exactly.
struct PictureKind {
  std::string_view start;
  bool bmp;
  std::size_t widthAt, heightAt;  ///< Where its own header states its size.
  bool bigEndian;
  int rowsPerPixel;  ///< A BMP picture states the rows of its colours and of its mask together.
};
constexpr PictureKind picture_kinds[] = {
    {"\x89PNG\r\n\x1A\n", false, 16, 20, true, 1},
    // By the size of the header: BITMAPINFOHEADER, the headers of 52 and 56 bytes with masks, BITMAPV4 and V5.
    {"\x28\0\0\0"sv, true, 4, 8, false, 2},
    {"\x34\0\0\0"sv, true, 4, 8, false, 2},
    {"\x38\0\0\0"sv, true, 4, 8, false, 2},
    {"\x6c\0\0\0"sv, true, 4, 8, false, 2},
    {"\x7c\0\0\0"sv, true, 4, 8, false, 2},
};

std::uint32_t u32(std::string_view bytes, std::size_t at, bool bigEndian) {
  if (bytes.size() < at + 4) return 0;
  return bigEndian ? qFromBigEndian<std::uint32_t>(&bytes[at]) : qFromLittleEndian<std::uint32_t>(&bytes[at]);
}

std::string sizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

/// The one picture that the directory lists, as far as the file holds it, with the size that the directory lists.
struct Listed {
  int width, height;
  std::string_view picture;
  const PictureKind* kind;  ///< Null for another kind.
};

std::optional<Listed> onlyPicture(std::string_view file) {
  if (iconPictureCount(file) != 1 || file.size() < header_size + entry_size) return std::nullopt;
  const std::string_view entry = file.substr(header_size, entry_size);
  const auto side = [](char stated) {
    return static_cast<std::uint8_t>(stated) ? static_cast<std::uint8_t>(stated) : largest_side;
  };
  const std::uint32_t size = qFromLittleEndian<std::uint32_t>(&entry[8]),
                      at = qFromLittleEndian<std::uint32_t>(&entry[12]);
  if (at >= file.size()) return std::nullopt;  // The decoder reads no picture.
  const std::string_view picture = file.substr(at, size);
  const auto kind =
      std::ranges::find_if(picture_kinds, [&](const PictureKind& k) { return picture.starts_with(k.start); });
  return Listed{side(entry[0]), side(entry[1]), picture, kind == std::end(picture_kinds) ? nullptr : &*kind};
}

}  // namespace

bool isIconFile(std::string_view file) { return file.starts_with("\0\0\1\0"sv) || file.starts_with("\0\0\2\0"sv); }

std::optional<std::size_t> iconPictureCount(std::string_view file) {
  if (!isIconFile(file) || file.size() < header_size) return std::nullopt;
  return qFromLittleEndian<std::uint16_t>(&file[4]);
}

bool iconShorterThanItsPictures(std::string_view file) {
  const auto count = iconPictureCount(file);
  if (!count) return false;
  if (file.size() < header_size + *count * entry_size) return true;
  for (std::size_t i = 0; i < *count; ++i) {
    const char* entry = &file[header_size + i * entry_size];
    const std::uint64_t size = qFromLittleEndian<std::uint32_t>(entry + 8),
                        at = qFromLittleEndian<std::uint32_t>(entry + 12);
    if (at + size > file.size()) return true;
  }
  return false;
}

std::optional<std::string_view> iconBmpPicture(std::string_view file) {
  const auto listed = onlyPicture(file);
  if (!listed || !listed->kind || !listed->kind->bmp) return std::nullopt;
  return listed->picture;
}

std::string iconRefusal(std::string_view file) {
  const auto listed = onlyPicture(file);
  if (!listed) return {};
  const std::string format = file[2] == 1 ? "ICO" : "CUR";
  const PictureKind* kind = listed->kind;
  if (!kind) {
    return "Velantor cannot read this kind of " + format +
           " file exactly: its picture is stored neither as PNG nor as BMP.";
  }
  const auto width = static_cast<std::int32_t>(u32(listed->picture, kind->widthAt, kind->bigEndian));
  const auto height =
      static_cast<std::int32_t>(u32(listed->picture, kind->heightAt, kind->bigEndian)) / kind->rowsPerPixel;
  if (kind->bmp && (width != listed->width || height != listed->height)) {
    return "Velantor cannot read this " + format + " file exactly: its directory lists a picture of " +
           sizeText(listed->width, listed->height) + " pixels, the picture itself states " + sizeText(width, height) +
           ", and decoders differ in which they take.";
  }
  if (width > largest_side || height > largest_side) {
    return "The picture is " + sizeText(width, height) + " pixels, and " + format + " files hold at most " +
           sizeText(largest_side, largest_side) + ", so OK could not write it back.";
  }
  return {};
}
