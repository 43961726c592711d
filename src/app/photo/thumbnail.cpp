#include "app/photo/thumbnail.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/photo/encoders.h"
#include "app/photo/tiff_entries.h"

namespace {

/// The tags of the thumbnail's directory (IFD1) that locate its JPEG data.
constexpr std::uint16_t jpeg_offset_tag = 0x0201, jpeg_length_tag = 0x0202;
constexpr std::uint16_t short_type = 3, long_type = 4;
constexpr std::size_t entry_size = 12;

/// The tags whose values are further directories: Exif, GPS, interoperability, SubIFDs.
constexpr std::uint16_t directory_tags[] = {0x8769, 0x8825, 0xa005, 0x014a};
/// A maker note, which some cameras write as a directory with offsets from the TIFF header.
constexpr std::uint16_t maker_note_tag = 0x927c;
/// The tags that locate data by an offset and a length: strips, tiles, a JPEG stream.
constexpr std::pair<std::uint16_t, std::uint16_t> data_tags[] = {
    {0x0111, 0x0117}, {0x0144, 0x0145}, {jpeg_offset_tag, jpeg_length_tag}};

bool locatesData(std::uint16_t tag) {
  return std::ranges::any_of(data_tags, [&](const auto& tags) { return tag == tags.first || tag == tags.second; });
}

/// More directories than a photograph holds are damage.
constexpr std::size_t most_directories = 64;

/// The size of a new thumbnail where the old one has none that can be read, or a larger one than this.
constexpr QSize standard_size(160, 120);
constexpr int largest_side = 640;

/// Bytes of a block, from `start` on.
struct Span {
  std::size_t start, size;
  bool directory = false;  ///< Whether they are a directory's, not a value's or data's.
  bool meets(std::size_t first, std::size_t end) const { return start < end && first < start + size; }
};

/// Where an entry stores one SHORT or LONG; `width` is 0 for none.
struct NumberField {
  std::size_t at = 0, width = 0;
  explicit operator bool() const { return width != 0; }
};

/// The byte order and directories of a TIFF structure, read without trusting any offset in it.
class TiffStructure {
 public:
  explicit TiffStructure(std::string_view bytes) : bytes_(bytes), little_(bytes.starts_with("II")) {}

  bool valid() const { return (little_ || bytes_.starts_with("MM")) && fits(0, 8); }
  bool fits(std::size_t at, std::size_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }

  std::uint32_t u16(std::size_t at) const { return fits(at, 2) ? number<std::uint16_t>(at) : 0; }
  std::uint32_t u32(std::size_t at) const { return fits(at, 4) ? number<std::uint32_t>(at) : 0; }

  /// Where the offset of the directory after the one at `directory` is stored; 0 when that is outside.
  std::size_t nextLink(std::size_t directory) const {
    const std::size_t at = directory + 2 + entry_size * u16(directory);
    return fits(directory, 2) && fits(at, 4) ? at : 0;
  }

  /// Where the entry with the tag lies in the directory; 0 for none.
  std::size_t entry(std::size_t directory, std::uint16_t tag) const {
    for (std::uint32_t i = 0, count = u16(directory); i < count; ++i) {
      const std::size_t at = directory + 2 + entry_size * i;
      if (fits(at, entry_size) && u16(at) == tag) return at;
    }
    return 0;
  }

  /// Where the directory stores the tag's one SHORT or LONG, which can be set in place.
  NumberField numberField(std::size_t directory, std::uint16_t tag) const {
    const std::size_t at = entry(directory, tag);
    if (at == 0 || u32(at + 4) != 1) return {};
    const std::uint32_t type = u16(at + 2);
    return type == short_type || type == long_type ? NumberField{at + 8, tiffTypeSize(type)} : NumberField{};
  }
  std::uint32_t get(NumberField field) const {
    return field.width == 2 ? u16(field.at) : field.width == 4 ? u32(field.at) : 0;
  }

  /// Whether the directory has an entry with the tag.
  bool has(std::size_t directory, std::uint16_t tag) const { return entry(directory, tag) != 0; }

  /// The value of a tag with one SHORT or LONG in the directory.
  std::optional<std::uint32_t> scalar(std::size_t directory, std::uint16_t tag) const {
    for (std::uint32_t i = 0, count = u16(directory); i < count; ++i) {
      const std::size_t entry = directory + 2 + entry_size * i;
      const std::uint32_t type = u16(entry + 2);
      if (fits(entry, entry_size) && u16(entry) == tag && u32(entry + 4) == 1) {
        if (type == short_type) return u16(entry + 8);
        if (type == long_type) return u32(entry + 8);
      }
    }
    return std::nullopt;
  }

  /// The tag's SHORTs or LONGs, in the entry or where it points to; none where they are not there whole.
  std::optional<std::vector<std::uint32_t>> numbers(std::size_t directory, std::uint16_t tag) const {
    const std::size_t at = entry(directory, tag);
    const std::uint32_t type = at ? u16(at + 2) : 0, count = at ? u32(at + 4) : 0;
    if (type != short_type && type != long_type) return std::nullopt;
    const std::size_t width = tiffTypeSize(type);
    const std::size_t values = count * width <= 4 ? at + 8 : u32(at + 8);
    if (count == 0 || count > bytes_.size() / width || !fits(values, count * width)) return std::nullopt;
    std::vector<std::uint32_t> result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(width == 2 ? u16(values + 2 * i) : u32(values + 4 * i));
    return result;
  }

  /// The tag's RATIONALs, as many as there must be; none where they are not there so, or one is not a number.
  std::optional<std::vector<double>> rationals(std::size_t directory, std::uint16_t tag, std::uint32_t count) const {
    constexpr std::uint16_t rational_type = 5;
    const std::size_t at = entry(directory, tag);
    if (at == 0 || u16(at + 2) != rational_type || u32(at + 4) != count || !fits(u32(at + 8), 8 * count)) {
      return std::nullopt;
    }
    std::vector<double> values;
    for (std::size_t value = u32(at + 8); values.size() < count; value += 8) {
      if (u32(value + 4) == 0) return std::nullopt;
      values.push_back(double(u32(value)) / u32(value + 4));
    }
    return values;
  }

  void put32(std::string& bytes, std::size_t at, std::uint32_t value) const {
    little_ ? qToLittleEndian(value, &bytes[at]) : qToBigEndian(value, &bytes[at]);
  }
  void put16(std::string& bytes, std::size_t at, std::uint16_t value) const {
    little_ ? qToLittleEndian(value, &bytes[at]) : qToBigEndian(value, &bytes[at]);
  }
  /// In the field's width, which must hold it.
  void put(std::string& bytes, NumberField field, std::uint32_t value) const {
    field.width == 2 ? put16(bytes, field.at, static_cast<std::uint16_t>(value)) : put32(bytes, field.at, value);
  }
  static bool holds(NumberField field, std::size_t value) {
    return value <=
           (field.width == 2 ? std::numeric_limits<std::uint16_t>::max() : std::numeric_limits<std::uint32_t>::max());
  }

  /// The directory without the entries whose tags `removed` picks, which lies where it did: the entries behind them and
  /// the link to the next directory move up, and the bytes that they leave are cleared.
  void remove(std::string& bytes, std::size_t directory, bool (*removed)(std::uint16_t)) const {
    const std::size_t end = nextLink(directory);
    if (end == 0) return;
    std::size_t kept = directory + 2;
    for (std::size_t at = directory + 2; at < end; at += entry_size) {
      if (removed(static_cast<std::uint16_t>(u16(at)))) continue;
      if (kept != at) std::memmove(&bytes[kept], &bytes[at], entry_size);
      kept += entry_size;
    }
    put16(bytes, directory, static_cast<std::uint16_t>((kept - directory - 2) / entry_size));
    std::memmove(&bytes[kept], &bytes[end], 4);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(kept + 4),
              bytes.begin() + static_cast<std::ptrdiff_t>(end + 4), '\0');
  }

  /// The bytes of every directory that can be reached from the first, of the values that they point to and of the
  /// data that they locate, but for the data of the thumbnail, whose directory is at `thumbnail`. In a damaged block
  /// this rather takes in too much than too little. Each directory is visited once, and each offset to one is read
  /// once, so that directories that point at one another cost no more than the block's size.
  std::vector<Span> pointedTo(std::size_t thumbnail) const {
    std::vector<Span> spans;
    Directories directories(bytes_.size());
    directories.add(u32(4), false);
    std::vector<bool> visited(bytes_.size());
    for (std::size_t count = 0; !directories.queue.empty() && count < most_directories;) {
      const auto [directory, makerNote] = directories.queue.back();
      directories.queue.pop_back();
      const std::size_t end = nextLink(directory);
      if (end == 0 || visited[directory] || (makerNote && !plausible(directory))) continue;
      visited[directory] = true;
      ++count;
      spans.push_back({directory, end + 4 - directory, true});
      directories.add(u32(end), makerNote);
      for (std::size_t entry = directory + 2; entry < end; entry += entry_size) addValue(entry, spans, directories);
      for (const auto& [offsets, lengths] : data_tags) {
        const auto start = scalar(directory, offsets), size = scalar(directory, lengths);
        if (start && size && !(directory == thumbnail && offsets == jpeg_offset_tag)) spans.push_back({*start, *size});
      }
    }
    return spans;
  }

 private:
  /// Whether a maker note begins with what can be a directory: some entries, each of a known type.
  bool plausible(std::size_t directory) const {
    const std::uint32_t count = u16(directory);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t type = u16(directory + 2 + entry_size * i);
      if (tiffTypeSize(type) == 0) return false;
    }
    return count > 0;
  }

  /// The directories still to visit, each queued once as a maker note and once as another directory, and the places in
  /// the block from which an offset to one has been read.
  struct Directories {
    explicit Directories(std::size_t size) : queuedAs{std::vector<bool>(size), std::vector<bool>(size)}, read(size) {}

    void add(std::size_t directory, bool makerNote) {
      std::vector<bool>& queued = queuedAs[makerNote];
      if (directory >= queued.size() || queued[directory]) return;  // Outside the block there is none.
      queued[directory] = true;
      queue.emplace_back(directory, makerNote);
    }

    std::vector<std::pair<std::size_t, bool>> queue;  ///< And whether it is a maker note.
    std::vector<bool> queuedAs[2];
    std::vector<bool> read;
  };

  /// The value of the entry where it lies outside the entry, and the directories that it links to.
  void addValue(std::size_t entry, std::vector<Span>& spans, Directories& directories) const {
    const std::uint32_t tag = u16(entry), type = u16(entry + 2);
    const std::uint64_t size = std::uint64_t{tiffTypeSize(type)} * u32(entry + 4);
    const std::size_t at = size > 4 ? u32(entry + 8) : entry + 8;
    if (size > 4) spans.push_back({at, static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes_.size()))});
    if (tag == maker_note_tag && size > 4) directories.add(at, true);
    if (std::ranges::find(directory_tags, tag) == std::end(directory_tags)) return;
    for (std::uint64_t i = 0; i + 4 <= size && fits(at + i, 4); i += 4) {
      if (directories.read[at + i]) continue;
      directories.read[at + i] = true;
      directories.add(u32(at + i), false);
    }
  }

  template <class Integer>
  std::uint32_t number(std::size_t at) const {
    return little_ ? qFromLittleEndian<Integer>(&bytes_[at]) : qFromBigEndian<Integer>(&bytes_[at]);
  }

  std::string_view bytes_;
  bool little_;
};

/// Where the thumbnail's directory links to from the first, where its offset and length are stored, and its data.
struct ThumbnailPlace {
  std::size_t link = 0, directory = 0;
  NumberField offset, length;
  bool locatesPicture = true;  ///< False for a readable directory with no tag that locates picture data.
  bool whole = false;          ///< Whether the thumbnail's directory lies in the block.
  bool apart = false;          ///< Whether it also lies clear of the header and the first directory.
  std::string_view data;
  std::size_t start = 0;  ///< Of the data.
  std::size_t blockSize = 0;
  std::vector<Span> pointedTo;  ///< What else the directories point to.

  /// Whether nothing else lies in the bytes from `first` to `end`.
  bool free(std::size_t first, std::size_t end) const {
    return std::ranges::none_of(pointedTo, [&](const Span& span) { return span.meets(first, end); });
  }
  /// Whether something that the directories locate lies beyond the end, as in a cut block, so that data put behind it
  /// would be read in its place.
  bool reachesBeyond() const {
    return std::ranges::any_of(pointedTo, [&](const Span& span) { return span.start + span.size > blockSize; });
  }
  /// Whether the data may be overwritten.
  bool dataFree() const { return !data.empty() && free(start, start + data.size()); }
  /// Whether the data ends the block, or is followed only by a byte that pads the block to an even length, so that
  /// the block may end in front of it.
  bool tailFree() const { return !data.empty() && start + data.size() + 1 >= blockSize && free(start, blockSize); }
};

/// Where data appended to the block begins: at an even offset, as TIFF has it.
std::size_t appendedAt(std::size_t blockSize) { return blockSize + blockSize % 2; }

ThumbnailPlace thumbnailPlace(std::string_view block) {
  const TiffStructure tiff(block);
  if (!tiff.valid()) return {};
  ThumbnailPlace place{.link = tiff.nextLink(tiff.u32(4))};
  const std::uint32_t directory = tiff.u32(place.link);
  if (place.link == 0 || directory == 0) return {};
  place.directory = directory;
  place.locatesPicture = tiff.nextLink(directory) == 0 || std::ranges::any_of(data_tags, [&](const auto& tags) {
                           return tiff.has(directory, tags.first) || tiff.has(directory, tags.second);
                         });
  place.offset = tiff.numberField(directory, jpeg_offset_tag);
  place.length = tiff.numberField(directory, jpeg_length_tag);
  const std::uint32_t start = tiff.get(place.offset), size = tiff.get(place.length);
  // Data that overlaps the two directories is damage, and is left alone.
  const auto apart = [&](std::size_t first, std::size_t end) {
    return start >= end || std::size_t{start} + size <= first;
  };
  const std::size_t directoryEnd = tiff.nextLink(directory);
  const bool clear = directoryEnd != 0 && apart(tiff.u32(4), place.link + 4) && apart(directory, directoryEnd + 4);
  place.whole = directoryEnd != 0;
  const std::size_t first = tiff.u32(4);
  place.apart = place.whole && directory >= 8 && (directory >= place.link + 4 || directoryEnd + 4 <= first);
  place.blockSize = block.size();
  place.pointedTo = tiff.pointedTo(directory);
  if (place.offset && place.length && clear && tiff.fits(start, size)) {
    place.data = block.substr(start, size);
    place.start = start;
  }
  return place;
}

/// The mean of the pixels that fall on each pixel of the result: one pass over the picture, without a copy of it.
QImage boxReduced(const QImage& picture, QSize size) {
  const qint64 width = picture.width(), height = picture.height();
  std::vector<int> column(width);
  for (qint64 x = 0; x < width; ++x) column[x] = static_cast<int>(x * size.width() / width);
  std::vector<std::uint64_t> sums(3 * static_cast<std::size_t>(size.width()) * size.height());
  std::vector<std::uint64_t> counts(sums.size() / 3);
  for (qint64 y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y * size.height() / height) * size.width();
    const uchar* pixel = picture.constScanLine(static_cast<int>(y));
    for (qint64 x = 0; x < width; ++x, pixel += 3) {
      const std::size_t cell = row + column[x];
      for (int c = 0; c < 3; ++c) sums[3 * cell + c] += pixel[c];
      ++counts[cell];
    }
  }
  QImage reduced(size, QImage::Format_RGB888);
  for (int y = 0; y < size.height(); ++y) {
    uchar* out = reduced.scanLine(y);
    for (int x = 0; x < size.width(); ++x) {
      const std::size_t cell = static_cast<std::size_t>(y) * size.width() + x;
      for (int c = 0; c < 3; ++c) {
        out[3 * x + c] = static_cast<uchar>((sums[3 * cell + c] + counts[cell] / 2) / counts[cell]);
      }
    }
  }
  return reduced;
}

/// The size of the old thumbnail where it can be read and is not too large.
QSize smallSizeOf(const QByteArray& jpeg) {
  QBuffer buffer;
  buffer.setData(jpeg);
  const QSize size = QImageReader(&buffer, "jpeg").size();
  const auto small = [](int side) { return side >= 1 && side <= largest_side; };
  return small(size.width()) && small(size.height()) ? size : QSize();
}

/// Exif thumbnails carry no segments of their own.
QByteArray withoutJfif(QByteArray jpeg) {
  constexpr int jfif_end = 2 + 2 + 16;
  if (jpeg.startsWith("\xff\xd8\xff\xe0\x00\x10JFIF")) jpeg.remove(2, jfif_end - 2);
  return jpeg;
}

/// The picture fitted in and centred on black (RGB888); null where it cannot be had.
QImage framed(const QImage& picture, QSize size) {
  const QSize fitted = picture.size().scaled(size, Qt::KeepAspectRatio).expandedTo({1, 1});
  const bool smaller = fitted.width() <= picture.width() && fitted.height() <= picture.height();
  const QImage reduced = smaller ? boxReduced(picture, fitted)
                                 : picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_RGB888);
  QImage thumbnail(size, QImage::Format_RGB888);
  if (reduced.size() != fitted || thumbnail.isNull()) return {};
  thumbnail.fill(Qt::black);
  const QPoint corner((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2);
  for (int y = 0; y < fitted.height(); ++y) {
    std::memcpy(thumbnail.scanLine(corner.y() + y) + 3 * corner.x(), reduced.constScanLine(y), 3 * fitted.width());
  }
  return thumbnail;
}

/// The picture fitted in and centred on black, as a JPEG of at most `most` bytes.
std::optional<QByteArray> thumbnailOfSize(const QImage& picture, QSize size, std::size_t most) {
  const QImage thumbnail = framed(picture, size);
  if (thumbnail.isNull()) return std::nullopt;
  for (const int quality : {90, 75, 50}) {
    const QByteArray jpeg = withoutJfif(encodeJpeg(thumbnail, {}, quality, ChromaSampling::halved));
    if (!jpeg.isEmpty() && static_cast<std::size_t>(jpeg.size()) <= most) return jpeg;
  }
  return std::nullopt;
}

/// Where the strips of an uncompressed thumbnail of 8 bits a sample lie, its size, and how its samples are stored.
struct UncompressedPlace {
  std::vector<Span> strips;
  QSize size;
  bool ycbcr = false;
  int across = 1, down = 1;                          ///< Pixels to a chroma sample, in either direction.
  std::vector<double> weights{0.299, 0.587, 0.114};  ///< Of red, green and blue in luma: YCbCrCoefficients.
  /// Of YCbCr, the codes of black and white for Y, and of no colour and the most for Cb and Cr: ReferenceBlackWhite.
  /// TIFF readers take this as the default, JPEG's full range. RGB is taken to be stored in full, as readers do.
  std::vector<double> codes{0, 255, 128, 255, 128, 255};

  /// The bytes of so many rows of pixels: in RGB three a pixel, in YCbCr units of `across` x `down` pixels, each its
  /// Y samples row by row and then Cb and Cr, with the last units of a row or column filled out.
  std::size_t bytes(int rows) const {
    if (!ycbcr) return std::size_t{3} * size.width() * rows;
    const std::size_t columns = (size.width() + across - 1) / across, units = (rows + down - 1) / down;
    return columns * units * (across * down + 2);
  }
};

std::optional<UncompressedPlace> uncompressedPlace(std::string_view block) {
  const TiffStructure tiff(block);
  const std::size_t link = tiff.valid() ? tiff.nextLink(tiff.u32(4)) : 0;
  const std::uint32_t directory = link == 0 ? 0 : tiff.u32(link);
  if (directory == 0 || tiff.nextLink(directory) == 0) return std::nullopt;
  constexpr std::uint16_t width_tag = 0x0100, height_tag = 0x0101, compression_tag = 0x0103, photometric_tag = 0x0106,
                          samples_tag = 0x0115, planar_tag = 0x011c, coefficients_tag = 0x0211,
                          subsampling_tag = 0x0212, reference_tag = 0x0214;
  constexpr std::uint32_t uncompressed = 1, rgb = 2, ycbcr = 6, samples = 3, chunky = 1;
  const auto is = [&](std::uint16_t tag, std::uint32_t value) { return tiff.scalar(directory, tag) == value; };
  const auto width = tiff.scalar(directory, width_tag), height = tiff.scalar(directory, height_tag);
  UncompressedPlace place{.ycbcr = is(photometric_tag, ycbcr)};
  // With the samples of a pixel together; the lengths in bytes leave 8 bits a sample.
  const bool layout = is(compression_tag, uncompressed) && (place.ycbcr || is(photometric_tag, rgb)) &&
                      is(samples_tag, samples) && (!tiff.has(directory, planar_tag) || is(planar_tag, chunky)) &&
                      !tiff.has(directory, jpeg_offset_tag);
  const auto side = [](std::optional<std::uint32_t> value) {
    return value >= 1u && value <= std::uint32_t{largest_side};
  };
  if (!layout || !side(width) || !side(height)) return std::nullopt;
  place.size = QSize(static_cast<int>(*width), static_cast<int>(*height));
  if (place.ycbcr) {
    // TIFF's default is two by two; there are never more pixels to a sample down than across.
    if (const std::size_t entry = tiff.entry(directory, subsampling_tag)) {
      if (tiff.u16(entry + 2) != short_type || tiff.u32(entry + 4) != 2) return std::nullopt;
      place.across = static_cast<int>(tiff.u16(entry + 8));
      place.down = static_cast<int>(tiff.u16(entry + 10));
    } else {
      place.across = place.down = 2;
    }
    const auto factor = [](int pixels) { return pixels == 1 || pixels == 2 || pixels == 4; };
    if (!factor(place.across) || !factor(place.down) || place.down > place.across) return std::nullopt;
    // Either is there whole, or not at all.
    const auto weights = tiff.rationals(directory, coefficients_tag, 3);
    const auto codes = tiff.rationals(directory, reference_tag, 6);
    if ((tiff.has(directory, coefficients_tag) && !weights) || (tiff.has(directory, reference_tag) && !codes)) {
      return std::nullopt;
    }
    if (weights) place.weights = *weights;
    if (codes) place.codes = *codes;
    const std::vector<double>& w = place.weights;
    if (!(w[0] > 0 && w[2] > 0 && w[0] < 1 && w[2] < 1 && w[1] > 0)) return std::nullopt;
    const std::vector<double>& c = place.codes;
    if (!(c[1] > c[0] && c[3] > c[2] && c[5] > c[4])) return std::nullopt;
  }
  // Each strip holds as many rows as RowsPerStrip tells, whole units of them in YCbCr, and the last the rest.
  constexpr std::uint16_t rows_tag = 0x0116;
  const int rows = static_cast<int>(std::min(tiff.scalar(directory, rows_tag).value_or(*height), *height));
  const auto [offsets, lengths] = data_tags[0];
  const auto starts = tiff.numbers(directory, offsets), sizes = tiff.numbers(directory, lengths);
  const std::size_t count = rows == 0 ? 0 : (place.size.height() + rows - 1) / rows;
  if (rows == 0 || (rows < place.size.height() && rows % place.down != 0) || !starts || !sizes ||
      starts->size() != count || sizes->size() != count) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const int inStrip = std::min(rows, place.size.height() - static_cast<int>(i) * rows);
    if ((*sizes)[i] != place.bytes(inStrip) || !tiff.fits((*starts)[i], (*sizes)[i])) return std::nullopt;
    place.strips.push_back({(*starts)[i], (*sizes)[i]});
  }
  // Nothing else may lie in the pixels, which are overwritten: neither another strip, nor what else the directories
  // locate, among which is a single strip itself.
  const std::vector<Span> others = tiff.pointedTo(directory);
  for (const Span& strip : place.strips) {
    const auto meets = [&](const Span& span) {
      return &span != &strip && span.meets(strip.start, strip.start + strip.size);
    };
    const auto isStrip = [&](const Span& span) { return span.start == strip.start && span.size == strip.size; };
    if (std::ranges::any_of(place.strips, meets) ||
        std::ranges::any_of(others, [&](const Span& span) { return meets(span) && !isStrip(span); })) {
      return std::nullopt;
    }
  }
  return place;
}

/// The pixels of `thumbnail` (RGB888, of the place's size) as the place stores them.
std::string storedSamples(const UncompressedPlace& place, const QImage& thumbnail) {
  std::string samples;
  samples.reserve(place.bytes(place.size.height()));
  if (!place.ycbcr) {
    for (int y = 0; y < thumbnail.height(); ++y) {
      samples.append(reinterpret_cast<const char*>(thumbnail.constScanLine(y)), 3 * std::size_t(thumbnail.width()));
    }
    return samples;
  }
  const std::vector<double>& codes = place.codes;
  const auto code = [&](double value, int channel, double range) {
    const double coded = codes[2 * channel] + value * (codes[2 * channel + 1] - codes[2 * channel]) / range;
    return static_cast<char>(std::clamp(std::lround(coded), 0L, 255L));
  };
  // TIFF's conversion, in which chroma lies between -127.5 and 127.5 before it is coded.
  const double red = place.weights[0], green = place.weights[1], blue = place.weights[2];
  for (int top = 0; top < thumbnail.height(); top += place.down) {
    for (int left = 0; left < thumbnail.width(); left += place.across) {
      double cb = 0, cr = 0;
      for (int y = top; y < top + place.down; ++y) {
        for (int x = left; x < left + place.across; ++x) {
          // A unit that reaches over the edge repeats the last pixels.
          const QRgb pixel = thumbnail.pixel(std::min(x, thumbnail.width() - 1), std::min(y, thumbnail.height() - 1));
          const double luma = red * qRed(pixel) + green * qGreen(pixel) + blue * qBlue(pixel);
          samples += code(luma, 0, 255);
          cb += (qBlue(pixel) - luma) / (2 - 2 * blue);
          cr += (qRed(pixel) - luma) / (2 - 2 * red);
        }
      }
      const int count = place.across * place.down;
      samples += code(cb / count, 1, 127);
      samples += code(cr / count, 2, 127);
    }
  }
  return samples;
}

/// Whether `changed`, made of `block`, holds every value and all data that the directories locate as they were, but for
/// the thumbnail's data, whose directory is at `thumbnail`. One that reaches beyond the end is damage, which no reader
/// takes for a value.
bool keepsValues(std::string_view block, std::string_view changed, std::size_t thumbnail) {
  return std::ranges::all_of(TiffStructure(block).pointedTo(thumbnail), [&](const Span& span) {
    if (span.directory || span.start > block.size() || span.size > block.size() - span.start) return true;
    return block.substr(span.start, span.size) == changed.substr(std::min(span.start, changed.size()), span.size);
  });
}

/// The block with `fresh` in place of its thumbnail, or with none, where that can be located in it.
std::string laidOut(std::string block, const std::optional<QByteArray>& fresh) {
  ThumbnailPlace place = thumbnailPlace(block);
  if (place.link == 0 || !place.locatesPicture) return block;  // With no picture there is nothing to make anew.
  const TiffStructure tiff(block);
  // Where both entries that locate the data are there, one that is damaged is set right where it stands, as the new
  // data is located anew all the same.
  const std::size_t offsetEntry = tiff.entry(place.directory, jpeg_offset_tag);
  const std::size_t lengthEntry = tiff.entry(place.directory, jpeg_length_tag);
  if (fresh && place.apart && offsetEntry && lengthEntry && (!place.offset || !place.length)) {
    for (const auto& [entry, field] : {std::pair(offsetEntry, place.offset), std::pair(lengthEntry, place.length)}) {
      if (field) continue;
      tiff.put16(block, entry + 2, long_type);
      tiff.put32(block, entry + 4, 1);
      tiff.put32(block, entry + 8, 0);
    }
    place = thumbnailPlace(block);
  }
  // Old data that lies beyond the end or over the directories, as in a truncated block, is left, and the new goes
  // behind where the directories are whole. The block grows only where nothing that they locate reaches beyond its
  // end: readers would find that whole in a larger block, and read the new data as part of it.
  const auto size = static_cast<std::size_t>(fresh ? fresh->size() : 0);
  const bool tail = place.tailFree(), inPlace = !tail && size <= place.data.size() && place.dataFree();
  const std::size_t start = tail || inPlace ? place.start : appendedAt(block.size());
  const bool placed = place.whole && (start + size <= block.size() || !place.reachesBeyond());
  if (!fresh || !place.offset || !place.length || !placed || !TiffStructure::holds(place.offset, start) ||
      !TiffStructure::holds(place.length, size)) {
    if (place.apart) {
      // The directory stays, with the resolution and all else that it tells, but locates no picture.
      tiff.remove(block, place.directory, locatesData);
      if (!tail && place.dataFree()) {
        std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(place.start), place.data.size(), '\0');
      }
    } else {
      tiff.put32(block, place.link, 0);  // Readers then find no thumbnail directory.
    }
    if (tail) block.resize(place.start);
    return block;
  }
  if (tail) {
    block.replace(start, std::string::npos, fresh->constData(), size);
  } else if (inPlace) {
    block.replace(start, size, fresh->constData(), size);  // What is left of the old data is cleared.
    std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(start + size), place.data.size() - size, '\0');
  } else {
    block.resize(start, '\0');  // The old data stays, as the thumbnail's directory no longer points to it.
    block.append(fresh->constData(), size);
  }
  tiff.put(block, place.offset, static_cast<std::uint32_t>(start));
  tiff.put(block, place.length, static_cast<std::uint32_t>(size));
  return block;
}

}  // namespace

std::optional<QByteArray> thumbnailLike(const QByteArray& old, const QImage& picture, std::size_t most) {
  if (picture.isNull()) return std::nullopt;
  const QSize standard = picture.width() >= picture.height() ? standard_size : standard_size.transposed();
  const QSize size = smallSizeOf(old);
  if (size.isEmpty() || size == standard) return thumbnailOfSize(picture, standard, most);
  if (auto thumbnail = thumbnailOfSize(picture, size, most)) return thumbnail;
  return thumbnailOfSize(picture, standard, most);
}

std::string_view thumbnailIn(std::string_view block) { return thumbnailPlace(block).data; }

bool holdsThumbnailDirectoryWithoutPicture(std::string_view block) {
  const ThumbnailPlace place = thumbnailPlace(block);
  return place.link != 0 && !place.locatesPicture;
}

bool holdsNoEntries(std::string_view block) {
  const TiffStructure tiff(block);
  const std::size_t first = tiff.u32(4), next = tiff.nextLink(first);
  return tiff.valid() && first >= 8 && next != 0 && tiff.u16(first) == 0 && tiff.u32(next) == 0;
}

std::optional<std::string> withUncompressedThumbnailOf(std::string block, const QImage& picture) {
  const auto place = uncompressedPlace(block);
  if (!place || picture.isNull()) return std::nullopt;
  const QImage thumbnail = framed(picture, place->size);
  if (thumbnail.isNull()) return std::nullopt;
  const std::string samples = storedSamples(*place, thumbnail);
  std::size_t from = 0;
  for (const Span& strip : place->strips) {
    block.replace(strip.start, strip.size, samples, from, strip.size);
    from += strip.size;
  }
  return block;
}

std::size_t roomForThumbnail(std::string_view block, std::size_t most) {
  const ThumbnailPlace place = thumbnailPlace(block);
  const std::size_t kept = place.tailFree() ? place.start : appendedAt(block.size());
  return std::max(place.dataFree() ? place.data.size() : 0, most > kept ? most - kept : 0);
}

std::string withThumbnail(std::string block, const std::optional<QByteArray>& fresh) {
  // Some cameras let a value run on over the thumbnail's directory, whose entries are then that value's bytes too.
  const std::size_t directory = thumbnailPlace(block).directory;
  const auto keeps = [&](const std::string& changed) { return keepsValues(block, changed, directory); };
  if (std::string laid = laidOut(block, fresh); keeps(laid)) return laid;
  if (std::string bare = fresh ? laidOut(block, std::nullopt) : block; keeps(bare)) return bare;
  return block;
}
