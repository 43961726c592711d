#include "app/photo/stated_size.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/photo/bmp_reader.h"
#include "app/photo/file_format.h"
#include "app/photo/pam_file.h"
#include "app/photo/tiff_reader.h"
#include "app/photo/xbm_file.h"

namespace {

QSize sizeOf(std::uint64_t width, std::uint64_t height) {
  constexpr std::uint64_t largest = std::numeric_limits<int>::max();
  return {static_cast<int>(std::min(width, largest)), static_cast<int>(std::min(height, largest))};
}

/// The words of a text header, split at white space; a comment runs from "#" to the end of its line.
std::vector<std::string_view> words(std::string_view header) {
  std::vector<std::string_view> found;
  for (std::size_t at = 0; at < header.size();) {
    if (header[at] == '#') {
      at = header.find('\n', at);
      continue;
    }
    const std::size_t end = std::min(header.find_first_of(" \t\r\n", at), header.size());
    if (end > at) found.push_back(header.substr(at, end - at));
    at = end + 1;
  }
  return found;
}

std::optional<std::uint64_t> number(std::string_view word) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

/// The longest header of text that is read: Radiance's lists a few settings.
constexpr std::size_t longest_text_header = 4096;

QSize pamHeaderSize(std::string_view file) {
  const auto stated = pamSize(file);
  return stated ? sizeOf(stated->first, stated->second) : QSize();
}

/// PFM: the width and the height behind the signature.
QSize pfmSize(std::string_view file) {
  const std::vector<std::string_view> tokens = words(file.substr(0, 64));
  if (tokens.size() < 3) return {};
  const auto width = number(tokens[1]), height = number(tokens[2]);
  return width && height ? sizeOf(*width, *height) : QSize();
}

/// Radiance: behind the settings and the empty line that ends them, "-Y rows +X columns", the one order that OpenCV
/// reads.
QSize radianceSize(std::string_view file) {
  const std::size_t settingsEnd = file.substr(0, longest_text_header).find("\n\n");
  if (settingsEnd == std::string_view::npos) return {};
  const std::string_view rest = file.substr(settingsEnd + 2);
  const std::vector<std::string_view> tokens = words(rest.substr(0, rest.find('\n')));
  if (tokens.size() != 4 || tokens[0] != "-Y" || tokens[2] != "+X") return {};
  const auto height = number(tokens[1]), width = number(tokens[3]);
  return width && height ? sizeOf(*width, *height) : QSize();
}

std::uint32_t bigEndian32(std::string_view file, std::size_t at) {
  return at + 4 <= file.size() ? qFromBigEndian<std::uint32_t>(&file[at]) : 0;
}

/// Sun raster: the width and the height behind the signature, in 32 bits each.
QSize sunRasterSize(std::string_view file) { return sizeOf(bigEndian32(file, 4), bigEndian32(file, 8)); }

/// JPEG 2000 in its box: the height and the width of the image header box, in 32 bits each.
QSize jp2Size(std::string_view file) {
  const std::size_t header = file.substr(0, longest_text_header).find("ihdr");
  if (header == std::string_view::npos) return {};
  return sizeOf(bigEndian32(file, header + 8), bigEndian32(file, header + 4));
}

/// JPEG 2000 as a bare code stream: the grid of its SIZ segment less its offsets.
QSize j2kSize(std::string_view file) {
  constexpr std::size_t grid = 8, offsets = 16;
  const std::uint32_t width = bigEndian32(file, grid), height = bigEndian32(file, grid + 4),
                      left = bigEndian32(file, offsets), top = bigEndian32(file, offsets + 4);
  return width > left && height > top ? sizeOf(width - left, height - top) : QSize();
}

/// The formats that OpenCV decodes and Qt does not, by how they begin.
struct OpenCvHeader {
  std::string_view start;
  QSize (*size)(std::string_view file);
};
constexpr OpenCvHeader opencv_headers[] = {
    {"P7", pamHeaderSize},
    {"PF", pfmSize},
    {"Pf", pfmSize},
    {"#?RADIANCE", radianceSize},
    {"#?RGBE", radianceSize},
    {"\x59\xa6\x6a\x95", sunRasterSize},
    {{"\0\0\0\x0cjP  \r\n\x87\n", 12}, jp2Size},
    {"\xff\x4f\xff\x51", j2kSize},
};

}  // namespace

QSize statedSize(std::string_view file, const QByteArray& format) {
  if (isTiffFile(file)) {
    if (const TiffReader tiff(file); tiff.isOpen()) return tiff.size();
  }
  if (file.starts_with("BM")) return readBmp(file, 0).size;
  constexpr std::size_t gif_screen = 6;  // Its width and height, of 16 bits each, behind the signature.
  if ((file.starts_with("GIF87a") || file.starts_with("GIF89a")) && file.size() >= gif_screen + 4) {
    return {qFromLittleEndian<quint16>(&file[gif_screen]), qFromLittleEndian<quint16>(&file[gif_screen + 2])};
  }
  // An XBM file's size is read with its values, and a picture is made only of a file that holds them all, which
  // take more bytes than its pixels.
  if (isXbmFile(file)) return {};
  // Asked of a reader of its own, as the reader of some formats, such as ICO, cannot read the picture after it.
  QByteArray bytes = QByteArray::fromRawData(file.data(), std::ssize(file));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, format);
  if (reader.canRead()) return reader.size();
  const auto header =
      std::ranges::find_if(opencv_headers, [&](const OpenCvHeader& h) { return file.starts_with(h.start); });
  return header != std::end(opencv_headers) ? header->size(file) : QSize();
}
