#include "app/photo/icon_file.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>

using namespace std::string_view_literals;

namespace {

constexpr std::size_t header_size = 6, entry_size = 16;
constexpr int largest_side = 256;  ///< A side of 0 in the directory stands for it.

/// The kinds of picture that an icon holds, told by how they begin, and how Qt's reader takes their size: a PNG
/// picture's from its own header, a BMP one's, which has no file header, from the directory, whatever its own header
/// says. A picture of another kind is not read exactly.
struct PictureKind {
  std::string_view start;
  bool sizedByDirectory;
  std::size_t widthAt, heightAt;  ///< Where its own header states its size.
  bool bigEndian;
  int rowsPerPixel;  ///< A BMP picture states the rows of its colours and of its mask together.
};
constexpr PictureKind picture_kinds[] = {
    {"\x89PNG\r\n\x1A\n", false, 16, 20, true, 1},
    {"\x28\0\0\0"sv, true, 4, 8, false, 2},  // BITMAPINFOHEADER, the only header of the BMP pictures of icons
};

std::uint32_t u32(std::string_view bytes, std::size_t at, bool bigEndian) {
  if (bytes.size() < at + 4) return 0;
  return bigEndian ? qFromBigEndian<std::uint32_t>(&bytes[at]) : qFromLittleEndian<std::uint32_t>(&bytes[at]);
}

std::string sizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

bool isIconFile(std::string_view file) { return file.starts_with("\0\0\1\0"sv) || file.starts_with("\0\0\2\0"sv); }

std::optional<std::size_t> iconPictureCount(std::string_view file) {
  if (!isIconFile(file) || file.size() < header_size) return std::nullopt;
  return qFromLittleEndian<std::uint16_t>(&file[4]);
}

std::string iconRefusal(std::string_view file) {
  if (iconPictureCount(file) != 1 || file.size() < header_size + entry_size) return {};
  const std::string format = file[2] == 1 ? "ICO" : "CUR";
  const std::string_view entry = file.substr(header_size, entry_size);
  const auto side = [](char stated) {
    return static_cast<std::uint8_t>(stated) ? static_cast<std::uint8_t>(stated) : largest_side;
  };
  const int listedWidth = side(entry[0]), listedHeight = side(entry[1]);
  const std::uint32_t size = qFromLittleEndian<std::uint32_t>(&entry[8]),
                      at = qFromLittleEndian<std::uint32_t>(&entry[12]);
  if (at >= file.size()) return {};  // The decoder reads no picture.
  const std::string_view picture = file.substr(at, size);
  const auto kind =
      std::ranges::find_if(picture_kinds, [&](const PictureKind& k) { return picture.starts_with(k.start); });
  if (kind == std::end(picture_kinds)) {
    return "Velantor cannot read this kind of " + format +
           " file exactly: its picture is stored neither as PNG nor as BMP.";
  }
  const auto width = static_cast<std::int32_t>(u32(picture, kind->widthAt, kind->bigEndian));
  const auto height = static_cast<std::int32_t>(u32(picture, kind->heightAt, kind->bigEndian)) / kind->rowsPerPixel;
  if (kind->sizedByDirectory && (width != listedWidth || height != listedHeight)) {
    return "Velantor cannot read this " + format + " file exactly: its directory lists a picture of " +
           sizeText(listedWidth, listedHeight) + " pixels, the picture itself states " + sizeText(width, height) +
           ", and the decoder takes the directory's size.";
  }
  if (width > largest_side || height > largest_side) {
    return "The picture is " + sizeText(width, height) + " pixels, and " + format + " files hold at most " +
           sizeText(largest_side, largest_side) + ", so OK could not write it back.";
  }
  return {};
}
