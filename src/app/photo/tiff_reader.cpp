#include "app/photo/tiff_reader.h"

#include <QColorSpace>
#include <QFloat16>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/photo/jpeg_damage.h"
#include "app/photo/jpeg_scans.h"
#include "app/photo/jpeg_segments.h"
#include "app/photo/metadata.h"
#include "app/photo/tiff_memory.h"

using velantor::ErrorCode;
using velantor::Expected;
using velantor::failure;

namespace {

auto damaged(const char* what) { return failure(ErrorCode::parse, std::string("The file is damaged: ") + what + "."); }

auto incomplete() { return failure(ErrorCode::io, "The file is incomplete."); }

auto cannotDecode(const std::string& what) {
  return failure(ErrorCode::not_supported, "The TIFF file holds its pixels " + what + ", which cannot be decoded.");
}

/// `how` names the compression, in brackets after the words.
auto cannotDecompress(const std::string& how) {
  return failure(ErrorCode::not_supported,
                 "The TIFF file is compressed in a way that Velantor cannot decode (" + how + ").");
}

/// How the samples of a pixel stand for its colour.
enum class Colours { grey, inverted_grey, rgb, palette, cmyk, lab, icc_lab };

struct Samples {
  Colours colours;
  int count;  ///< Of the colour, without alpha.
};

/// sRGB from CIELab under D50, as colour-managed readers have it: through XYZ, adapted to D65 by Bradford's method.
std::array<double, 3> rgbOfLab(double l, double a, double b) {
  constexpr double d50[] = {0.9642, 1.0, 0.8249};
  const auto inverse = [](double f) { return f > 6.0 / 29 ? f * f * f : 3 * (6.0 / 29) * (6.0 / 29) * (f - 4.0 / 29); };
  const double fy = (l + 16) / 116;
  const double xyz[] = {d50[0] * inverse(fy + a / 500), d50[1] * inverse(fy), d50[2] * inverse(fy - b / 200)};
  constexpr double bradford[3][3] = {
      {0.9555766, -0.0230393, 0.0631636}, {-0.0282895, 1.0099416, 0.0210077}, {0.0122982, -0.0204830, 1.3299098}};
  constexpr double to_srgb[3][3] = {
      {3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
  const auto times = [](const double(&m)[3][3], const auto& v) {
    return std::array{m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
                      m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                      m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
  };
  std::array<double, 3> rgb = times(to_srgb, times(bradford, xyz));
  for (double& c : rgb) {
    c = std::clamp(c, 0.0, 1.0);
    c = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  }
  return rgb;
}

/// The kinds of sample that SampleFormat states, as the messages name them.
constexpr std::pair<std::uint16_t, const char*> sample_kinds[] = {
    {SAMPLEFORMAT_UINT, ""},
    {SAMPLEFORMAT_VOID, ""},
    {SAMPLEFORMAT_INT, " signed integer"},
    {SAMPLEFORMAT_IEEEFP, " floating-point"},
    {SAMPLEFORMAT_COMPLEXINT, " complex integer"},
    {SAMPLEFORMAT_COMPLEXIEEEFP, " complex floating-point"},
};

/// The most bytes that one stored byte of a strip or tile decodes to, for the compressions whose bound is known; JPEG
/// is bounded by its blocks instead (see `holdsItsPixels`).
struct Expansion {
  std::uint16_t compression;
  std::uint64_t most;
};
constexpr Expansion expansions[] = {
    {COMPRESSION_NONE, 1},
    {COMPRESSION_PACKBITS, 64},           // Two bytes for a run of 128.
    {COMPRESSION_LZW, 5120 * 8 / 9 + 1},  // A code of at least 9 bits for a string of at most 5120 bytes.
    {COMPRESSION_ADOBE_DEFLATE, 1032},    // zlib's limit: a match of 258 bytes in two bits, and its headers.
    {COMPRESSION_DEFLATE, 1032},
};
/// For the other codecs, such as CCITT, LZMA and Zstandard: above what their runs and matches reach in a row of fax
/// or a block of data.
constexpr std::uint64_t most_expansion = 1 << 15;
/// JPEG spends a bit at least on each block of 8 x 8 samples of its first component, which is at full resolution.
constexpr std::uint64_t jpeg_pixels_per_byte = 8 * 64;

/// What libtiff says while it reads the picture's directory and decodes its pixels that tells of no damage to the
/// picture, by words that its messages hold. Every other message tells of damage: an error, where libtiff gave up on
/// a value or on the pixels, and a warning such as "Premature EOF" of CCITT, "Discarding" of PackBits, "Corrupt JPEG
/// data" of old-style JPEG or "Incorrect count for "StripOffsets"; tag ignored", after which it makes up what it
/// could not read. Those that libjpeg gives inside the JPEG codec are told apart as for a JPEG file.
enum class Tells {
  nothing,
  /// Damage of the picture where the tag that the message names is one that the picture is read from
  /// (`picture_tags`), and else of the metadata, whose value libtiff could not read as the file holds it.
  ofItsTag,
};
struct TiffMessage {
  std::string_view words;
  Tells tells;
};
constexpr TiffMessage tiff_messages[] = {
    // Tags of cameras and other programs that libtiff does not know, so that it reads no pixel by them.
    {"Unknown field with tag", Tells::nothing},
    // An error for one of them of a type that TIFF does not have, which libtiff leaves out, and ExifTool with "Bad
    // format": "Defined set_field_type of custom tag 24914 (Tag 24914) is TIFF_SETGET_UNDEFINED...".
    {"Defined set_field_type of custom tag", Tells::ofItsTag},
    {"not supported by codec", Tells::nothing},                  // A tag of another compression than the file's.
    {"not supported by libtiff", Tells::nothing},                // One that it reads no more.
    {"tags are not sorted in ascending order", Tells::nothing},  // All are read; a tag stated twice is judged apart.
    // A text that runs on past its count without a null byte, or holds several, which every reader takes as it is.
    {"ASCII value for tag", Tells::nothing},
    // Samples beyond the colours that no tag names, or names of inks and their number, which the colours are not read
    // by: alpha and the rest are left out of the picture.
    {"Defining non-color channels as ExtraSamples", Tells::nothing},
    {"Invalid InkNames value", Tells::nothing},
    {"of NumberOfInks is different", Tells::nothing},
    // Values of the least and most samples, and of transfer, that a later tag makes void.
    {"was read with a different value", Tells::nothing},
    {"Nonstandard tile", Tells::nothing},              // A side of no multiple of 16, read as it is.
    {"Old-style LZW codes", Tells::nothing},           // LZW as the first writers coded it.
    {"not terminated with EOI code", Tells::nothing},  // Every pixel is there; only the last code is not.
    {"old-style JPEG compression mode", Tells::nothing},
    {"encoded with progressive mode", Tells::nothing},  // JPEG strips in a form that TIFF does not name, read whole.
    // Subsampling that the tags state otherwise than the JPEG data, which is decoded as the data states it.
    {"Auto-corrected former TIFF subsampling values", Tells::nothing},
    {"assuming subsampling inside JPEG data is correct", Tells::nothing},
    // A value that libtiff leaves out or cuts short, of the tag that it names: "Wrong data type 2 for "ColorMap"; tag
    // ignored", "Invalid data type for tag StripOffsets", "Ignoring MaxSampleValue since BitsPerSample tag not found".
    {"tag ignored", Tells::ofItsTag},
    // A unit that TIFF does not have, which libtiff takes as none, and the Exif data keeps as it is stored.
    {"Bad value 0 for \"ResolutionUnit\"", Tells::nothing},
    {"Bad value", Tells::ofItsTag},  // An error, as in "Bad value 9 for "Orientation" tag".
    {"Bad field type", Tells::ofItsTag},
    {"Null count for", Tells::ofItsTag},
    {"tag trimmed", Tells::ofItsTag},
    {"incorrect count for field", Tells::ofItsTag},

    {"Invalid data type for tag", Tells::ofItsTag},
    {"since BitsPerSample tag not found", Tells::ofItsTag},
    {"because BitsPerSample=", Tells::ofItsTag},
};

/// The tags that the picture is read from: its size, samples and their layout, compression, colours and orientation.
/// Of the others, such as a camera's, libtiff keeps the values for whoever asks.
constexpr std::pair<std::uint16_t, std::uint16_t> picture_tags[] = {
    {TIFFTAG_SUBFILETYPE, TIFFTAG_COMPRESSION},
    {TIFFTAG_PHOTOMETRIC, TIFFTAG_PHOTOMETRIC},
    {TIFFTAG_FILLORDER, TIFFTAG_FILLORDER},
    {TIFFTAG_STRIPOFFSETS, TIFFTAG_ORIENTATION},
    {TIFFTAG_SAMPLESPERPIXEL, TIFFTAG_STRIPBYTECOUNTS},
    {TIFFTAG_PLANARCONFIG, TIFFTAG_PLANARCONFIG},
    {TIFFTAG_T4OPTIONS, TIFFTAG_T6OPTIONS},
    {TIFFTAG_PREDICTOR, TIFFTAG_PREDICTOR},
    {TIFFTAG_COLORMAP, TIFFTAG_TILEBYTECOUNTS},
    {TIFFTAG_INKSET, TIFFTAG_INKSET},
    {TIFFTAG_EXTRASAMPLES, TIFFTAG_SAMPLEFORMAT},
    {TIFFTAG_JPEGTABLES, TIFFTAG_JPEGTABLES},
    {TIFFTAG_JPEGPROC, TIFFTAG_REFERENCEBLACKWHITE},  // Old-style JPEG and YCbCr.
    {TIFFTAG_DATATYPE, TIFFTAG_DATATYPE},             // SGI's, for SampleFormat.
    {TIFFTAG_ICCPROFILE, TIFFTAG_ICCPROFILE},
};

/// The name of the tag in a message of `tiff_messages` that names one: in quotes, in brackets after the number of a
/// custom tag, or after "tag " or "Ignoring ".
std::string namedTag(std::string_view text) {
  if (const std::size_t open = text.find('"'); open != std::string_view::npos) {
    const std::size_t close = text.find('"', open + 1);
    return std::string(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
  }
  if (const std::size_t custom = text.find("custom tag "); custom != std::string_view::npos) {
    const std::size_t open = text.find('(', custom), close = text.find(')', custom);
    if (open < close && close != std::string_view::npos) return std::string(text.substr(open + 1, close - open - 1));
  }
  constexpr std::string_view tag = "for tag ", ignoring = "Ignoring ";
  if (const std::size_t at = text.find(tag); at != std::string_view::npos)
    return std::string(text.substr(at + tag.size()));
  if (text.starts_with(ignoring)) {
    const std::string_view rest = text.substr(ignoring.size());
    return std::string(rest.substr(0, rest.find(' ')));
  }
  return {};
}

/// What a codec says, as an error, where the pixels are coded in a way that it does not decode, which is no damage: the
/// lossless and hierarchical processes of JPEG, in the new and the old style, which libjpeg does not have.
constexpr std::string_view undecodable_codings[] = {"Unsupported JPEG process"};

/// What a directory states that its picture is.
enum class Role { unstated, page, reduced, mask };

/// The bits of NewSubfileType, the first that is set deciding, and the values of the older SubfileType. A value of 0,
/// or 1 in the older tag, is a full picture, which is TIFF's default and which writers put in every directory alike:
/// it states nothing. PageNumber marks a page too.
constexpr std::pair<std::uint32_t, Role> subfile_bits[] = {
    {FILETYPE_MASK, Role::mask}, {FILETYPE_REDUCEDIMAGE, Role::reduced}, {FILETYPE_PAGE, Role::page}};
constexpr std::pair<std::uint16_t, Role> old_subfile_types[] = {{2, Role::reduced}, {3, Role::page}};
constexpr std::uint16_t old_subfile_type_tag = 255;  // libtiff ignores it.

/// An entry of the directory at `at`, read from the bytes, as libtiff does not keep every tag and fills in some that a
/// file lacks.
struct Entry {
  std::optional<std::uint16_t> shortValue;  ///< The value of a SHORT entry.
};

std::optional<Entry> entry(const QByteArray& file, std::uint64_t at, std::uint16_t tag) {
  const bool little = file.startsWith("II");
  const bool big = file.startsWith("II+") || file.startsWith(QByteArray("MM\0+", 4));
  const auto number = [&](std::uint64_t from, int size) -> std::optional<std::uint64_t> {
    if (from > static_cast<std::uint64_t>(file.size()) || size > file.size() - static_cast<qint64>(from)) return {};
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
      value |= std::uint64_t{static_cast<std::uint8_t>(file[static_cast<qsizetype>(from) + i])}
               << 8 * (little ? i : size - 1 - i);
    }
    return value;
  };
  const int countSize = big ? 8 : 2, entrySize = big ? 20 : 12, valueAt = big ? 12 : 8;
  const auto count = number(at, countSize);
  for (std::uint64_t i = 0; count && i < *count; ++i) {
    const std::uint64_t place = at + countSize + i * entrySize;
    const auto found = number(place, 2);
    if (!found) break;
    if (*found != tag) continue;
    const auto value = number(place + 2, 2) == TIFF_SHORT ? number(place + valueAt, 2) : std::nullopt;
    return Entry{value ? std::optional(static_cast<std::uint16_t>(*value)) : std::nullopt};
  }
  return {};
}

unsigned char level(double value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}  // namespace

struct TiffReader::File {
  TiffMemory memory;
  TiffMessages messages;                           ///< While the pixels are decoded.
  std::vector<TiffMessages::Message> ofDirectory;  ///< What libtiff said while it read the first directory.
  Tiff opened;
  TIFF* tiff = nullptr;  ///< The one that `opened` holds.

  template <class T>
  T field(ttag_t tag) const {
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
  }

  Expected<Samples> samples() const;
  /// What the current directory states that its picture is.
  Role role() const;
  /// Of alpha or anything else, after the colour; `kinds` tells what each is.
  int extraSamples(const std::uint16_t** kinds = nullptr) const {
    std::uint16_t count = 0;
    const std::uint16_t* all = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &all);
    if (kinds) *kinds = all;
    return count;
  }
  /// Why a codec failed on the pixels: a coding that it does not decode, or else damage.
  Expected<QImage> decodingFailed() const;
  Expected<QImage> ownDecoding(const Samples& samples) const;
  Expected<QImage> throughRgba() const;
  bool stripsInFile() const;
  bool tilesFit() const;
  bool holdsItsPixels() const;
  void setStated(QImage& image) const;
  enum class Damaged { nothing, picture, metadata };
  /// What a message of libtiff's tells of damage, by `tiff_messages`.
  Damaged tellsOfDamage(const TiffMessages::Message& message) const;
  /// The first message that tells of damage of that kind; empty for none.
  std::string firstDamage(Damaged kind) const;
};

TiffReader::TiffReader(std::string_view file) : file_(std::make_unique<File>()) {
  file_->memory.bytes = QByteArray::fromRawData(file.data(), std::ssize(file));
  // Of the first directory, the picture's, which libtiff reads as it opens the file. Of the others, read as
  // `holdsFurtherPictures` walks them, nothing is taken down.
  file_->messages.listening = true;
  file_->opened = openTiff(file_->memory, "r", &file_->messages);
  file_->messages.listening = false;
  file_->ofDirectory = std::exchange(file_->messages.said, {});
  file_->tiff = file_->opened.get();
}

TiffReader::~TiffReader() = default;

bool TiffReader::isOpen() const { return file_->tiff != nullptr; }

QSize TiffReader::size() const {
  const auto width = file_->field<std::uint32_t>(TIFFTAG_IMAGEWIDTH);
  const auto height = file_->field<std::uint32_t>(TIFFTAG_IMAGELENGTH);
  if (!std::in_range<int>(width) || !std::in_range<int>(height)) return {std::numeric_limits<int>::max(), 1};
  return {static_cast<int>(width), static_cast<int>(height)};
}

Orientation TiffReader::orientation() const {
  return orientationFromExif(file_->field<std::uint16_t>(TIFFTAG_ORIENTATION));
}

Role TiffReader::File::role() const {
  std::uint32_t type = 0;
  if (TIFFGetField(tiff, TIFFTAG_SUBFILETYPE, &type)) {
    for (const auto& [bit, role] : subfile_bits) {
      if (type & bit) return role;
    }
  }
  if (const auto old = entry(memory.bytes, TIFFCurrentDirOffset(tiff), old_subfile_type_tag); old && old->shortValue) {
    const auto stated = std::ranges::find(old_subfile_types, *old->shortValue, &std::pair<std::uint16_t, Role>::first);
    if (stated != std::end(old_subfile_types)) return stated->second;
  }
  std::uint16_t page = 0, pages = 0;
  return TIFFGetField(tiff, TIFFTAG_PAGENUMBER, &page, &pages) ? Role::page : Role::unstated;
}

bool TiffReader::statesColours() const {
  return entry(file_->memory.bytes, TIFFCurrentDirOffset(file_->tiff), TIFFTAG_PHOTOMETRIC).has_value();
}

bool TiffReader::holdsFurtherPictures() const {
  TIFF* const tiff = file_->tiff;
  const auto pixels = [&] { return qint64{size().width()} * size().height(); };
  const qint64 first = std::max<qint64>(1, pixels());
  // Where the first picture is itself a reduced one, the full picture is elsewhere, whatever its size.
  const bool firstReduced = file_->role() == Role::reduced;
  // Where a directory states nothing, a smaller picture is a preview of the first.
  const auto ofItsOwn = [&] {
    const Role role = file_->role();
    return role == Role::page || (role == Role::unstated && (firstReduced || pixels() >= first));
  };
  // libtiff's tools and Qt's reader end the chain at a directory that they cannot read.
  bool found = false;
  while (!found && TIFFReadDirectory(tiff)) found = ofItsOwn();
  TIFFSetDirectory(tiff, 0);
  std::uint16_t count = 0;
  const std::uint64_t* offsets = nullptr;
  if (found || !TIFFGetField(tiff, TIFFTAG_SUBIFD, &count, &offsets) || !offsets) return found;
  const std::vector<std::uint64_t> directories(offsets, offsets + count);  // libtiff's copy goes with the directory.
  // One that cannot be read may be a picture that a raw converter reads.
  for (auto directory = directories.begin(); !found && directory != directories.end(); ++directory) {
    found = !TIFFSetSubDirectory(tiff, *directory) || ofItsOwn();
  }
  TIFFSetDirectory(tiff, 0);
  return found;
}

Expected<Samples> TiffReader::File::samples() const {
  const auto photometric = field<std::uint16_t>(TIFFTAG_PHOTOMETRIC);
  const auto perPixel = field<std::uint16_t>(TIFFTAG_SAMPLESPERPIXEL);
  const auto bits = field<std::uint16_t>(TIFFTAG_BITSPERSAMPLE);
  const auto format = field<std::uint16_t>(TIFFTAG_SAMPLEFORMAT);
  const bool lab = photometric == PHOTOMETRIC_CIELAB || photometric == PHOTOMETRIC_ICCLAB;
  Samples samples{};
  switch (photometric) {
    case PHOTOMETRIC_MINISBLACK: samples = {Colours::grey, 1}; break;
    case PHOTOMETRIC_MINISWHITE: samples = {Colours::inverted_grey, 1}; break;
    case PHOTOMETRIC_RGB: samples = {Colours::rgb, 3}; break;
    case PHOTOMETRIC_PALETTE: samples = {Colours::palette, 1}; break;
    case PHOTOMETRIC_CIELAB: samples = {Colours::lab, 3}; break;
    case PHOTOMETRIC_ICCLAB: samples = {Colours::icc_lab, 3}; break;
    case PHOTOMETRIC_SEPARATED:
      if (field<std::uint16_t>(TIFFTAG_INKSET) != INKSET_CMYK || perPixel - extraSamples() > 4) {
        return cannotDecode("as inks other than CMYK");
      }
      samples = {Colours::cmyk, 4};
      break;
    default: return cannotDecode("in colour model " + std::to_string(photometric));
  }
  if (perPixel < samples.count) return cannotDecode("with too few samples");
  const bool floats =
      format == SAMPLEFORMAT_IEEEFP && (bits == 16 || bits == 32) && !lab && samples.colours != Colours::palette;
  // Samples that state no kind, as SGI's DataType of 0 does, are unsigned to libtiff's tools and to other readers.
  const bool whole = (format == SAMPLEFORMAT_UINT || format == SAMPLEFORMAT_VOID || lab) &&
                     ((bits >= 1 && bits <= 16) || (bits == 32 && samples.colours != Colours::palette));
  if (!floats && !whole) {
    const auto kind = std::ranges::find(sample_kinds, format, &std::pair<std::uint16_t, const char*>::first);
    const std::string size = std::to_string(bits) + "-bit";
    return cannotDecode(kind == std::end(sample_kinds) ? "as " + size + " samples of a kind that TIFF does not have (" +
                                                             std::to_string(format) + ")"
                                                       : "as " + size + kind->second + " samples");
  }
  if (lab && bits != 8 && bits != 16) return cannotDecode("as " + std::to_string(bits) + "-bit CIELab");
  return samples;
}

bool TiffReader::File::stripsInFile() const {
  const toff_t end = memory.bytes.size();
  const std::uint32_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  for (std::uint32_t i = 0; i < count; ++i) {
    const toff_t offset = TIFFGetStrileOffset(tiff, i), size = TIFFGetStrileByteCount(tiff, i);
    if (offset > end || size > end - offset) return false;
  }
  return true;
}

/// Whether each strip or tile is long enough for what it decodes to, by the largest ratio of its compression, and the
/// file for all of them, which may share their bytes. Memory for the picture is asked for only then, so that a few
/// bytes that claim a large picture cost no more than they hold.
bool TiffReader::File::holdsItsPixels() const {
  const auto compression = field<std::uint16_t>(TIFFTAG_COMPRESSION);
  const auto width = field<std::uint32_t>(TIFFTAG_IMAGEWIDTH), height = field<std::uint32_t>(TIFFTAG_IMAGELENGTH);
  if (compression == COMPRESSION_OJPEG) {
    // Its stream may lie outside the strips, where the JPEGInterchangeFormat tag locates it.
    return std::uint64_t{width} * height <= jpeg_pixels_per_byte * static_cast<std::uint64_t>(memory.bytes.size());
  }
  // JPEG is bounded in pixels, the others in decoded bytes.
  const bool jpeg = compression == COMPRESSION_JPEG;
  const auto known = std::ranges::find(expansions, compression, &Expansion::compression);
  const std::uint64_t bound = jpeg                            ? jpeg_pixels_per_byte
                              : known == std::end(expansions) ? most_expansion
                                                              : known->most;
  const bool tiled = TIFFIsTiled(tiff);
  const std::uint32_t blockWidth = tiled ? field<std::uint32_t>(TIFFTAG_TILEWIDTH) : width;
  const std::uint32_t blockHeight =
      tiled ? field<std::uint32_t>(TIFFTAG_TILELENGTH) : std::min(field<std::uint32_t>(TIFFTAG_ROWSPERSTRIP), height);
  const std::uint32_t perPlane = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  const std::uint32_t strips = tiled ? 0 : TIFFComputeStrip(tiff, height - 1, 0) + 1;  // Of one plane.
  const auto fileSize = static_cast<std::uint64_t>(memory.bytes.size());
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < perPlane; ++i) {
    // Tiles are stored whole; the last strip of a plane has only the rows that are left.
    const std::uint32_t rows =
        tiled || blockHeight == 0 || i % strips + 1 < strips ? blockHeight : height - (i % strips) * blockHeight;
    const std::uint64_t stored = TIFFGetStrileByteCount(tiff, i);
    const std::uint64_t amount = jpeg    ? std::uint64_t{blockWidth} * rows
                                 : tiled ? static_cast<std::uint64_t>(TIFFTileSize64(tiff))
                                         : TIFFVStripSize64(tiff, rows);
    total += amount;
    if (amount > bound * stored || total > bound * fileSize) return false;
  }
  return true;
}

/// A tile is decoded whole, and one of gigabytes for a small picture is a damaged file. Some writers use tiles larger
/// than the picture.
bool TiffReader::File::tilesFit() const {
  constexpr std::uint32_t large_tile = 4096;
  const auto fits = [&](ttag_t tile, ttag_t picture) {
    return field<std::uint32_t>(tile) <= std::max(field<std::uint32_t>(picture), large_tile);
  };
  return !TIFFIsTiled(tiff) ||
         (fits(TIFFTAG_TILEWIDTH, TIFFTAG_IMAGEWIDTH) && fits(TIFFTAG_TILELENGTH, TIFFTAG_IMAGELENGTH));
}

void TiffReader::File::setStated(QImage& image) const {
  // As Qt's reader has them.
  float x = 0, y = 0;
  if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) {
    const auto unit = field<std::uint16_t>(TIFFTAG_RESOLUTIONUNIT);
    const double perMeter = unit == RESUNIT_CENTIMETER ? 100 : unit == RESUNIT_INCH ? 100 / 2.54 : 0;
    // A resolution below a dot a metre or above ten million is malformed, and one that is not a number too.
    const auto valid = [&](float value) { return value * perMeter >= 1 && value * perMeter < 1e7; };
    if (perMeter > 0 && valid(x) && valid(y)) {
      image.setDotsPerMeterX(qRound(x * perMeter));
      image.setDotsPerMeterY(qRound(y * perMeter));
    }
  }
  std::uint32_t size = 0;
  const void* profile = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &profile) && profile) {
    image.setColorSpace(QColorSpace::fromIccProfile(QByteArray(static_cast<const char*>(profile), size)));
  }
}

Expected<QImage> TiffReader::read() {
  File& f = *file_;
  if (size().isEmpty()) return damaged("it states no size");
  if (!f.stripsInFile()) return damaged("its pixels run past its end");
  if (!f.tilesFit()) return damaged("its tiles are far larger than the picture");
  if (!f.holdsItsPixels()) return incomplete();
  const auto compression = f.field<std::uint16_t>(TIFFTAG_COMPRESSION);
  // A scheme that libtiff has no codec for, such as a camera maker's own or the lossless JPEG of raw files (34892).
  if (!TIFFIsCODECConfigured(compression)) return cannotDecompress("compression " + std::to_string(compression));
  const auto photometric = f.field<std::uint16_t>(TIFFTAG_PHOTOMETRIC);
  Expected<QImage> image = failure(ErrorCode::not_supported, "");
  // The codecs' words on the pixels; those on the tags came while the directory was read.
  f.messages.said.clear();
  f.messages.listening = true;
  const struct Deaf {
    TiffMessages& messages;
    ~Deaf() { messages.listening = false; }
  } deaf{f.messages};
  const bool contiguous = f.field<std::uint16_t>(TIFFTAG_PLANARCONFIG) == PLANARCONFIG_CONTIG;
  if (compression == COMPRESSION_JPEG && photometric == PHOTOMETRIC_YCBCR && contiguous &&
      f.field<std::uint16_t>(TIFFTAG_BITSPERSAMPLE) == 8) {
    // The JPEG codec converts to RGB itself, and then libtiff takes the samples for RGB ones.
    TIFFSetField(f.tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    image = f.ownDecoding({Colours::rgb, 3});
  } else if (photometric == PHOTOMETRIC_YCBCR || photometric == PHOTOMETRIC_LOGL || photometric == PHOTOMETRIC_LOGLUV ||
             compression == COMPRESSION_OJPEG) {
    image = f.throughRgba();
  } else {
    const auto samples = f.samples();
    if (!samples) return tl::unexpected(samples.error());
    image = f.ownDecoding(*samples);
  }
  if (image) f.setStated(*image);
  return image;
}

Expected<QImage> TiffReader::File::decodingFailed() const {
  for (const TiffMessages::Message& message : messages.said) {
    const auto undecodable = [&](std::string_view words) { return message.text.find(words) != std::string::npos; };
    if (std::ranges::any_of(undecodable_codings, undecodable)) return cannotDecompress(message.text);
  }
  return damaged("its pixels cannot be decoded");
}

TiffReader::File::Damaged TiffReader::File::tellsOfDamage(const TiffMessages::Message& message) const {
  if (message.module == "JPEGLib" && !message.error) {
    return isJpegDamageMessage(message.text) ? Damaged::picture : Damaged::nothing;
  }
  const auto known = std::ranges::find_if(
      tiff_messages, [&](const TiffMessage& kind) { return message.text.find(kind.words) != std::string::npos; });
  if (known == std::end(tiff_messages)) return Damaged::picture;
  if (known->tells == Tells::nothing) return Damaged::nothing;
  const TIFFField* const named = TIFFFieldWithName(tiff, namedTag(message.text).c_str());
  if (!named) return Damaged::picture;
  const auto tag = TIFFFieldTag(named);
  if (std::ranges::any_of(picture_tags, [&](auto range) { return range.first <= tag && tag <= range.second; })) {
    return Damaged::picture;
  }
  // Of the other tags, those that tell of the old pixels alone are left out of the new file.
  return isPixelTag(tag) ? Damaged::nothing : Damaged::metadata;
}

std::string TiffReader::File::firstDamage(Damaged kind) const {
  for (const auto* said : {&ofDirectory, &messages.said}) {
    const auto first = std::ranges::find_if(*said, [&](const auto& message) { return tellsOfDamage(message) == kind; });
    if (first != said->end()) return first->text;
  }
  return {};
}

std::string TiffReader::damage() const { return file_->firstDamage(File::Damaged::picture); }

std::string TiffReader::metadataDamage() const { return file_->firstDamage(File::Damaged::metadata); }

std::string TiffReader::uncoded() const {
  const File& f = *file_;
  const auto compression = f.field<std::uint16_t>(TIFFTAG_COMPRESSION);
  const std::string_view file(f.memory.bytes.constData(), static_cast<std::size_t>(f.memory.bytes.size()));
  if (compression == COMPRESSION_OJPEG) {
    // The old style may locate a JPEG file of its own, the picture's or its tables alone, which libjpeg is given.
    std::uint64_t at = 0, length = 0;
    TIFFGetField(f.tiff, TIFFTAG_JPEGIFOFFSET, &at);
    TIFFGetField(f.tiff, TIFFTAG_JPEGIFBYTECOUNT, &length);
    if (at == 0 || at >= file.size()) return {};
    return jpegUncoded(file.substr(at, length == 0 ? std::string_view::npos : length));
  }
  if (compression != COMPRESSION_JPEG) return {};
  // JPEGTables is a stream of tables alone, which the codec gives libjpeg in front of each strip: the two are read
  // as one JPEG file.
  std::uint32_t size = 0;
  const void* data = nullptr;
  std::string_view tables;
  if (TIFFGetField(f.tiff, TIFFTAG_JPEGTABLES, &size, &data) && data) tables = {static_cast<const char*>(data), size};
  if (tables.ends_with(jpeg_end)) tables.remove_suffix(jpeg_end.size());
  const std::uint32_t count = TIFFIsTiled(f.tiff) ? TIFFNumberOfTiles(f.tiff) : TIFFNumberOfStrips(f.tiff);
  std::string stream;
  for (std::uint32_t i = 0; i < count; ++i) {
    const toff_t offset = TIFFGetStrileOffset(f.tiff, i), length = TIFFGetStrileByteCount(f.tiff, i);
    if (offset > file.size() || length > file.size() - offset) continue;  // Refused before it is decoded.
    std::string_view strip = file.substr(offset, length);
    if (!tables.empty() && strip.starts_with(jpeg_start)) strip.remove_prefix(jpeg_start.size());
    stream.assign(tables).append(strip);
    if (std::string gap = jpegUncoded(stream); !gap.empty()) return gap;
  }
  return {};
}

/// Subsampled YCbCr and the colour models of libtiff's own codecs, through its RGBA interface, which premultiplies
/// alpha. A band of strips or tiles at a time, and none that fails.
Expected<QImage> TiffReader::File::throughRgba() const {
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tiff, message)) return cannotDecode(std::string("in a way that libtiff refuses: ") + message);
  if (extraSamples() > 0) return cannotDecode("as YCbCr or LogLuv with alpha");
  TIFFRGBAImage rgba{};
  if (!TIFFRGBAImageBegin(&rgba, tiff, 1, message)) return decodingFailed();
  const std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> end(&rgba, &TIFFRGBAImageEnd);
  // Asked for in the file's own orientation, libtiff turns nothing.
  rgba.req_orientation = field<std::uint16_t>(TIFFTAG_ORIENTATION);
  const QSize size{static_cast<int>(rgba.width), static_cast<int>(rgba.height)};
  const auto band = static_cast<int>(std::clamp<std::uint32_t>(
      field<std::uint32_t>(TIFFIsTiled(tiff) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP), 1, rgba.height));
  QImage image(size, QImage::Format_RGB888);
  if (image.isNull()) return failure(ErrorCode::io, "There is not enough memory.");
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(size.width()) * band);
  for (int top = 0; top < size.height(); top += band) {
    const int rows = std::min(band, size.height() - top);
    rgba.row_offset = top;
    rgba.col_offset = 0;
    if (!TIFFRGBAImageGet(&rgba, raster.data(), rgba.width, static_cast<std::uint32_t>(rows))) {
      return decodingFailed();
    }
    for (int y = 0; y < rows; ++y) {
      unsigned char* row = image.scanLine(top + y);
      for (int x = 0; x < size.width(); ++x) {
        const std::uint32_t abgr = raster[static_cast<std::size_t>(y) * size.width() + x];
        *row++ = static_cast<unsigned char>(TIFFGetR(abgr));
        *row++ = static_cast<unsigned char>(TIFFGetG(abgr));
        *row++ = static_cast<unsigned char>(TIFFGetB(abgr));
      }
    }
  }
  return image;
}

Expected<QImage> TiffReader::File::ownDecoding(const Samples& samples) const {
  const auto width = static_cast<int>(field<std::uint32_t>(TIFFTAG_IMAGEWIDTH));
  const auto height = static_cast<int>(field<std::uint32_t>(TIFFTAG_IMAGELENGTH));
  const bool upsampled =
      samples.colours == Colours::rgb && field<std::uint16_t>(TIFFTAG_PHOTOMETRIC) == PHOTOMETRIC_YCBCR;
  const int perPixel = upsampled ? 3 : field<std::uint16_t>(TIFFTAG_SAMPLESPERPIXEL);
  const int bits = upsampled ? 8 : field<std::uint16_t>(TIFFTAG_BITSPERSAMPLE);
  const bool floats = field<std::uint16_t>(TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_IEEEFP;
  const bool planar = field<std::uint16_t>(TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE;
  const bool tiled = TIFFIsTiled(tiff);
  const auto blockWidth = static_cast<int>(tiled ? field<std::uint32_t>(TIFFTAG_TILEWIDTH) : width);
  const auto blockHeight = static_cast<int>(std::min<std::uint32_t>(
      tiled ? field<std::uint32_t>(TIFFTAG_TILELENGTH) : field<std::uint32_t>(TIFFTAG_ROWSPERSTRIP), height));
  if (blockWidth <= 0 || blockHeight <= 0) return damaged("its strips or tiles have no size");

  const std::uint16_t* kinds = nullptr;
  const int extra = extraSamples(&kinds);
  // Premultiplied colours are divided by their alpha, so that all colours stay as they are without it.
  const bool premultiplied = extra > 0 && kinds && kinds[0] == EXTRASAMPLE_ASSOCALPHA &&
                             samples.colours != Colours::lab && samples.colours != Colours::icc_lab &&
                             perPixel > samples.count;
  std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (samples.colours == Colours::palette && !TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) {
    return damaged("its palette is missing");
  }
  // A colour map of which no value reaches 256 holds levels of 8 bits, as the first writers stored them: so libtiff
  // reads it, and other readers with it.
  double paletteMost = 65535;
  if (samples.colours == Colours::palette) {
    const std::span<const std::uint16_t> all[] = {{red, 1u << bits}, {green, 1u << bits}, {blue, 1u << bits}};
    const auto below = [](std::span<const std::uint16_t> map) {
      return std::ranges::all_of(map, [](auto v) { return v < 256; });
    };
    if (std::ranges::all_of(all, below)) paletteMost = 255;
  }

  QImage image(width, height, QImage::Format_RGB888);
  if (image.isNull()) return failure(ErrorCode::io, "There is not enough memory.");
  const int inBlock = planar ? 1 : perPixel;
  const std::size_t rowBytes = (static_cast<std::size_t>(blockWidth) * inBlock * bits + 7) / 8;
  const int columns = (width + blockWidth - 1) / blockWidth;
  const tmsize_t blockSize = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
  if (blockSize <= 0 || static_cast<std::size_t>(blockSize) < rowBytes * blockHeight) {
    return damaged("its strips or tiles are of the wrong size");
  }
  // One band of strips or tiles in each plane that is needed.
  const int needed = planar ? std::min(perPixel, samples.count + (premultiplied ? 1 : 0)) : 1;
  std::vector<std::vector<unsigned char>> band(static_cast<std::size_t>(needed) * columns,
                                               std::vector<unsigned char>(static_cast<std::size_t>(blockSize)));
  const std::uint32_t most = bits == 32 ? 0xffffffff : (1u << bits) - 1;
  // Grey and RGB as they are, the level of each value looked up.
  const bool direct = !floats && !premultiplied && bits <= 16 &&
                      (samples.colours == Colours::grey || samples.colours == Colours::inverted_grey ||
                       samples.colours == Colours::rgb);
  std::vector<unsigned char> levels(direct ? most + 1 : 0);
  for (std::uint32_t value = 0; value < levels.size(); ++value) levels[value] = level(value / double(most));

  const auto raw = [&](const unsigned char* row, int index) -> std::uint32_t {
    const std::size_t bit = static_cast<std::size_t>(index) * bits;
    switch (bits) {
      case 8: return row[index];
      case 16: {
        std::uint16_t value;
        std::memcpy(&value, row + bit / 8, 2);
        return value;
      }
      case 32: {
        std::uint32_t value;
        std::memcpy(&value, row + bit / 8, 4);
        return value;
      }
      default: {
        std::uint32_t value = 0;
        for (int b = 0; b < bits; ++b) value = value << 1 | ((row[(bit + b) / 8] >> (7 - (bit + b) % 8)) & 1);
        return value;
      }
    }
  };
  // Floats from 0 to 1, as Qt's reader has them.
  const auto scaled = [&](std::uint32_t value) {
    if (floats) {
      float number;
      if (bits == 16) {
        number = std::bit_cast<qfloat16>(static_cast<std::uint16_t>(value));
      } else {
        std::memcpy(&number, &value, 4);
      }
      return std::isfinite(number) ? static_cast<double>(number) : 0.0;
    }
    return static_cast<double>(value) / most;
  };
  const auto signedValue = [&](std::uint32_t value) {
    return bits == 8 ? static_cast<std::int8_t>(value) / 1.0 : static_cast<std::int16_t>(value) / 256.0;
  };

  for (int top = 0; top < height; top += blockHeight) {
    for (int plane = 0; plane < needed; ++plane) {
      for (int column = 0; column < columns; ++column) {
        const auto sample = static_cast<std::uint16_t>(plane);
        auto& block = band[static_cast<std::size_t>(plane) * columns + column];
        const tmsize_t read =
            tiled ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, column * blockWidth, top, 0, sample), block.data(),
                                        blockSize)
                  : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, top, sample), block.data(), blockSize);
        if (read < 0) return decodingFailed();
      }
    }
    for (int y = top; y < std::min(top + blockHeight, height); ++y) {
      unsigned char* out = image.scanLine(y);
      const std::size_t rowAt = static_cast<std::size_t>(y - top) * rowBytes;
      if (direct && samples.colours == Colours::rgb && bits == 8 && !planar) {  // The common case, as it is.
        for (int column = 0; column < columns; ++column) {
          const unsigned char* in = band[static_cast<std::size_t>(column)].data() + rowAt;
          unsigned char* const to = out + 3 * static_cast<std::size_t>(column) * blockWidth;
          const int pixels = std::min(blockWidth, width - column * blockWidth);
          for (int x = 0; x < pixels; ++x) std::memcpy(to + 3 * x, in + static_cast<std::size_t>(inBlock) * x, 3);
        }
        continue;
      }
      for (int x = 0; x < width; ++x, out += 3) {
        const int column = x / blockWidth;
        const int inRow = (x % blockWidth) * inBlock;
        const auto at = [&](int channel) {
          const auto& block = band[static_cast<std::size_t>(planar ? channel : 0) * columns + column];
          return raw(block.data() + rowAt, planar ? inRow : inRow + channel);
        };
        if (direct) {
          if (samples.colours == Colours::rgb) {
            for (int i = 0; i < 3; ++i) out[i] = levels[at(i)];
          } else {
            const std::uint32_t value = at(0);
            out[0] = out[1] = out[2] = levels[samples.colours == Colours::grey ? value : most - value];
          }
          continue;
        }
        double c[4] = {};
        for (int i = 0; i < samples.count; ++i) c[i] = scaled(at(i));
        if (premultiplied) {
          const double alpha = scaled(at(samples.count));
          for (int i = 0; i < samples.count; ++i) c[i] = alpha > 0 ? c[i] / alpha : 0;
        }
        switch (samples.colours) {
          case Colours::grey: out[0] = out[1] = out[2] = level(c[0]); break;
          case Colours::inverted_grey: out[0] = out[1] = out[2] = level(1 - c[0]); break;
          case Colours::rgb:
            for (int i = 0; i < 3; ++i) out[i] = level(c[i]);
            break;
          case Colours::palette: {
            const std::uint32_t index = at(0);
            out[0] = level(red[index] / paletteMost);
            out[1] = level(green[index] / paletteMost);
            out[2] = level(blue[index] / paletteMost);
            break;
          }
          case Colours::cmyk:
            for (int i = 0; i < 3; ++i) out[i] = level((1 - c[i]) * (1 - c[3]));
            break;
          case Colours::lab:
          case Colours::icc_lab: {
            // L from 0 to 100; a and b signed, or in the ICC form offset by 128, in whole units in 8 bits.
            const bool icc = samples.colours == Colours::icc_lab;
            const double l = c[0] * 100;
            const auto ab = [&](int i) { return icc ? at(i) / (bits == 8 ? 1.0 : 256.0) - 128 : signedValue(at(i)); };
            const auto rgb = rgbOfLab(l, ab(1), ab(2));
            for (int i = 0; i < 3; ++i) out[i] = level(rgb[i]);
            break;
          }
        }
      }
    }
  }
  return image;
}
