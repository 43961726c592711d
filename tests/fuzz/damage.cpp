#include "damage.h"

// jpeglib.h needs the declarations of <cstdio> before it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Which reports of the decoders tell that the file is damaged or incomplete: every error, since it stops the decoding,
// and the warnings that a sound file never raises, where the decoder goes on over data that is missing or wrong. The
// warnings that a sound file can raise, or that leave every pixel as it was coded, do not count.

/// libjpeg's, by message code. Not counted: an unknown JFIF revision or Adobe transform (read as the known ones), the
/// spectral parameters of a sequential scan (which it ignores), a damaged colour profile (which it tells only where it
/// is asked for the profile: jpegProfileDamage puts the parts together as it does), and bytes
/// between the segments before the first scan, which it passes over before any picture data (those belong to the
/// metadata, which the editor judges itself).
constexpr int damaging_jpeg_warnings[] = {
    JWRN_JPEG_EOF,         // The file ends before the picture.
    JWRN_HIT_MARKER,       // A scan ends before its last block.
    JWRN_HUFF_BAD_CODE,    // A code that no table has.
    JWRN_ARITH_BAD_CODE,   //
    JWRN_MUST_RESYNC,      // A restart marker missing or out of turn.
    JWRN_EXTRANEOUS_DATA,  // Bytes where a marker must stand in or behind a scan: more data than its blocks, noise.
    JWRN_BOGUS_PROGRESSION,
};

/// libpng's warnings, by what they say; its benign errors come as warnings. A CRC error in an ancillary chunk counts
/// too, since OK carries the chunks over, but for the kinds that the README names as left out (and those that PNG does
/// not let an editor copy), which no file gets back. Not counted: "Too much image data" and "Extra compressed data",
/// which follow a whole picture.
constexpr std::string_view damaging_png_warnings[] = {"CRC error", "Not enough image data", "Read Error", "truncated",
                                                      "palette index exceeding"};
constexpr std::string_view left_out_png_chunks[] = {"bKGD", "tRNS", "sBIT", "sPLT", "hIST", "tIME", "pCAL"};

/// Whether libpng's warning tells of a CRC error in a chunk that OK leaves out; it names the chunk first, as "tIME:".
bool ofLeftOutChunk(std::string_view warning) {
  constexpr std::size_t name_size = 4, safe_to_copy_letter = 3;
  if (warning.size() <= name_size || warning[name_size] != ':' || warning.find("CRC error") == warning.npos)
    return false;
  const std::string_view name = warning.substr(0, name_size);
  const bool unsafeToCopy = std::isupper(static_cast<unsigned char>(name[safe_to_copy_letter])) &&
                            std::islower(static_cast<unsigned char>(name[0]));
  return unsafeToCopy || std::ranges::find(left_out_png_chunks, name) != std::end(left_out_png_chunks);
}

/// libtiff's warnings, by what they say, and whether they tell of damage. Of the directory every warning counts but
/// those that sound files raise: private tags of cameras and programs that libtiff does not know, tiles of a side that
/// is no multiple of 16, tags out of order, text without its closing zero or with more than one, samples that the
/// photometric interpretation does not name and that libtiff takes for extra ones (all of them read alike by every
/// decoder), a colour map of 8-bit values, which libtiff and the others widen, and a resolution unit of 0, which
/// libtiff takes for none and reports as an error, and the metadata keeps as it is stored. Of the strips or tiles only
/// those named as damage count, and, as libtiff passes on the texts of libjpeg's, those of the table above for JPEG
/// data: the fax codecs' for rows that end early and PackBits' for runs past the row. An LZW strip that lacks its end
/// code or holds the codes of old writers is sound: they leave both behind whole data.
struct TiffWarning {
  std::string_view text;
  bool damage;
};
constexpr TiffWarning tiff_warnings[] = {
    {"Unknown field with tag", false},
    {"Nonstandard tile width", false},
    {"Nonstandard tile length", false},
    {"tags are not sorted in ascending order", false},
    {"does not end in null byte", false},
    {"contains null byte in value", false},
    {"Defining non-color channels as ExtraSamples", false},
    {"Assuming 8-bit colormap", false},
    // A unit that TIFF does not have, which libtiff takes for none, and the metadata keeps as it is stored.
    {"Bad value 0 for \"ResolutionUnit\"", false},
    {"not terminated with EOI code", false},
    {"Old-style LZW codes", false},
    {"Premature EOF", true},
    {"Premature EOL", true},
    {"Line length mismatch", true},
    {"Discarding", true},
};

/// The text of a libjpeg message up to its first argument, as libtiff passes it on.
std::string_view jpegMessageStart(int code) {
  const char* const* table = nullptr;
  jpeg_error_mgr manager;
  table = jpeg_std_error(&manager)->jpeg_message_table;
  const std::string_view text = table[code];
  return text.substr(0, text.find('%'));
}

/// libtiff passes on libjpeg's text alone, and so only the marker tells where extraneous bytes stand: those before a
/// restart marker, the end or a scan are taken for bytes in or behind a scan, others for bytes between the segments of
/// the header.
bool extraneousInHeader(std::string_view message) {
  constexpr std::string_view before = "extraneous bytes before marker 0x";
  const std::size_t at = message.find(before);
  if (at == std::string_view::npos) return false;
  const unsigned long marker = std::strtoul(std::string(message.substr(at + before.size(), 2)).c_str(), nullptr, 16);
  constexpr unsigned long first_restart = 0xd0, last_restart = 0xd7, end = 0xd9, scan = 0xda;
  return !((marker >= first_restart && marker <= last_restart) || marker == end || marker == scan);
}

/// `inDirectory` where libtiff reads the directory, before the strips or tiles.
bool damagingTiffWarning(std::string_view message, bool inDirectory) {
  const auto within = [&](std::string_view part) { return message.find(part) != std::string_view::npos; };
  const auto listed = std::ranges::find_if(tiff_warnings, [&](const TiffWarning& w) { return within(w.text); });
  if (listed != std::end(tiff_warnings)) return listed->damage;
  if (inDirectory) return true;
  if (extraneousInHeader(message)) return false;
  return std::ranges::any_of(damaging_jpeg_warnings, [&](int code) { return within(jpegMessageStart(code)); });
}

std::string jpegShortfall(std::string_view file);

// ---- libjpeg ----

struct JpegReports {
  jpeg_error_mgr manager;  // First, so that the library's pointer to it is one to this.
  std::jmp_buf stop;
  char damage[JMSG_LENGTH_MAX] = {};
};

void recordJpeg(j_common_ptr info) {
  auto* reports = reinterpret_cast<JpegReports*>(info->err);
  if (reports->damage[0] == '\0') info->err->format_message(info, reports->damage);
}

[[noreturn]] void onJpegError(j_common_ptr info) {
  recordJpeg(info);
  std::longjmp(reinterpret_cast<JpegReports*>(info->err)->stop, 1);
}

void onJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // Traces.
  const int code = info->err->msg_code;
  const bool beforeScans = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number == 0;
  if (code == JWRN_EXTRANEOUS_DATA && beforeScans) return;
  if (std::ranges::find(damaging_jpeg_warnings, code) != std::end(damaging_jpeg_warnings)) recordJpeg(info);
}

/// Decodes every scan, at an eighth of the size: the entropy-coded data is read whole all the same.
std::string jpegDamage(std::string_view file) {
  JpegReports reports;
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&reports.manager);
  reports.manager.error_exit = onJpegError;
  reports.manager.emit_message = onJpegMessage;
  jpeg_create_decompress(&info);
  if (setjmp(reports.stop) == 0) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                            info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return reports.damage[0] ? "libjpeg: " + std::string(reports.damage) : std::string();
}

// ---- libpng ----

struct PngReports {
  std::string_view file;
  std::size_t at = 0;
  std::string damage;
  png_bytep row = nullptr;
  int colours = -1;  ///< The entries of the palette, of a picture of indices.
};

void record(std::string& damage, std::string_view library, std::string_view message) {
  if (damage.empty()) damage = std::string(library) + ": " + std::string(message);
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  record(static_cast<PngReports*>(png_get_error_ptr(png))->damage, "libpng", message);
  png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp message) {
  const std::string_view text = message;
  if (!ofLeftOutChunk(text) && std::ranges::any_of(damaging_png_warnings, [&](std::string_view part) {
        return text.find(part) != std::string_view::npos;
      })) {
    record(static_cast<PngReports*>(png_get_error_ptr(png))->damage, "libpng", message);
  }
}

void readPng(png_structp png, png_bytep data, png_size_t length) {
  auto& reports = *static_cast<PngReports*>(png_get_io_ptr(png));
  if (reports.file.size() - reports.at < length) png_error(png, "Read Error");
  std::memcpy(data, reports.file.data() + reports.at, length);
  reports.at += length;
}

/// libpng passes over indices past the palette without a word: each decoded row of a pass is counted here, as it
/// comes, before the rows of an interlaced picture are put together.
void countIndices(png_structp png, png_row_infop row, png_bytep data) {
  auto& reports = *static_cast<PngReports*>(png_get_error_ptr(png));
  if (reports.colours < 0 || row->color_type != PNG_COLOR_TYPE_PALETTE || !reports.damage.empty()) return;
  const unsigned bits = row->bit_depth;
  for (png_uint_32 x = 0; x < row->width; ++x) {
    const std::size_t bit = std::size_t{x} * bits;
    const unsigned index = (data[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    if (index >= static_cast<unsigned>(reports.colours)) {
      record(reports.damage, "libpng",
             "a pixel names entry " + std::to_string(index) + " of a palette of " + std::to_string(reports.colours));
      return;
    }
  }
}

/// Decodes every row of every pass, and the chunks behind the picture up to its end.
std::string pngDamage(std::string_view file) {
  PngReports reports{.file = file};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reports, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return {};
  }
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_benign_errors(png, 1);
    png_set_read_fn(png, &reports, readPng);
    png_read_info(png, info);
    png_colorp palette = nullptr;
    if (int entries = 0; png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                         png_get_PLTE(png, info, &palette, &entries) == PNG_INFO_PLTE) {
      reports.colours = entries;
      png_set_read_user_transform_fn(png, countIndices);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    reports.row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
    const png_uint_32 rows = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
      for (png_uint_32 y = 0; y < rows; ++y) png_read_row(png, reports.row, nullptr);
    }
    png_read_end(png, nullptr);
  }
  png_free(png, reports.row);
  png_destroy_read_struct(&png, &info, nullptr);
  return reports.damage;
}

// ---- libtiff ----

struct TiffReports {
  std::string_view file;
  toff_t at = 0;
  bool decoding = false;  ///< Past the directory, at the strips or tiles.
  std::string damage;
};

std::string formatted(const char* format, va_list arguments) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  return text;
}

int onTiffError(TIFF*, void* data, const char* module, const char* format, va_list arguments) {
  auto& reports = *static_cast<TiffReports*>(data);
  const std::string message = formatted(format, arguments);
  // Every error is damage but those that the table names as sound.
  const auto listed = std::ranges::find_if(
      tiff_warnings, [&](const TiffWarning& w) { return message.find(w.text) != std::string::npos; });
  if (listed == std::end(tiff_warnings) || listed->damage)
    record(reports.damage, "libtiff", std::string(module ? module : "") + ": " + message);
  return 1;
}

int onTiffWarning(TIFF*, void* data, const char* module, const char* format, va_list arguments) {
  auto& reports = *static_cast<TiffReports*>(data);
  const std::string message = formatted(format, arguments);
  if (damagingTiffWarning(message, !reports.decoding))
    record(reports.damage, "libtiff", std::string(module ? module : "") + ": " + message);
  return 1;
}

tmsize_t readTiff(thandle_t handle, void* data, tmsize_t size) {
  auto& reports = *static_cast<TiffReports*>(handle);
  const std::uint64_t left = reports.at < reports.file.size() ? reports.file.size() - reports.at : 0;
  const auto count = static_cast<tmsize_t>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(size)));
  if (count > 0) std::memcpy(data, reports.file.data() + reports.at, static_cast<std::size_t>(count));
  reports.at += static_cast<toff_t>(count);
  return count;
}

tmsize_t writeTiff(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekTiff(thandle_t handle, toff_t offset, int whence) {
  auto& reports = *static_cast<TiffReports*>(handle);
  const toff_t base = whence == SEEK_CUR ? reports.at : whence == SEEK_END ? reports.file.size() : 0;
  return reports.at = base + offset;
}

int closeTiff(thandle_t) { return 0; }
toff_t sizeOfTiff(thandle_t handle) { return static_cast<TiffReports*>(handle)->file.size(); }
int mapTiff(thandle_t, void**, toff_t*) { return 0; }
void unmapTiff(thandle_t, void*, toff_t) {}

/// Each JPEG-coded strip or tile walked as a JPEG file is (jpegShortfall): its JPEGTables, the tables that the pieces
/// share, stand in front of its own segments, and libjpeg takes the pieces' tables over them where they hold any.
std::string tiffJpegShortfall(TIFF* tiff, std::string_view file, bool tiled, std::uint32_t pieces) {
  std::uint16_t compression = COMPRESSION_NONE;
  if (!TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression) || compression != COMPRESSION_JPEG) return {};
  std::uint32_t tablesSize = 0;
  const void* tablesData = nullptr;
  std::string_view tables;
  if (TIFFGetField(tiff, TIFFTAG_JPEGTABLES, &tablesSize, &tablesData) && tablesData)
    tables = std::string_view(static_cast<const char*>(tablesData), tablesSize);
  if (tables.ends_with("\xFF\xD9")) tables.remove_suffix(2);
  if (!tables.starts_with("\xFF\xD8")) tables = "\xFF\xD8";
  for (std::uint32_t i = 0; i < pieces; ++i) {
    const std::uint64_t at = TIFFGetStrileOffset(tiff, i), size = TIFFGetStrileByteCount(tiff, i);
    if (at >= file.size()) continue;
    std::string_view piece = file.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(size));
    if (piece.starts_with("\xFF\xD8")) piece.remove_prefix(2);
    if (std::string shortfall = jpegShortfall(std::string(tables).append(piece)); !shortfall.empty())
      return "libtiff's JPEG data: " + std::string(tiled ? "tile " : "strip ") + std::to_string(i) + ": " + shortfall;
  }
  return {};
}

/// A strip or tile larger than this is not decoded: the editor holds no picture that large in one piece.
constexpr tmsize_t largest_piece = tmsize_t{1} << 30;

/// Decodes every strip or tile of the first directory, whose picture the editor reads.
std::string tiffDamage(std::string_view file) {
  TiffReports reports{.file = file};
  const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                 &TIFFOpenOptionsFree);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onTiffError, &reports);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onTiffWarning, &reports);
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
      TIFFClientOpenExt("file", "r", &reports, readTiff, writeTiff, seekTiff, closeTiff, sizeOfTiff, mapTiff, unmapTiff,
                        options.get()),
      &TIFFClose);
  if (!tiff) return reports.damage.empty() ? "libtiff: the file does not open" : reports.damage;
  if (!reports.damage.empty()) return reports.damage;
  reports.decoding = true;
  const bool tiled = TIFFIsTiled(tiff.get());
  const tmsize_t pieceSize = tiled ? TIFFTileSize(tiff.get()) : TIFFStripSize(tiff.get());
  if (pieceSize <= 0) return "libtiff: the strips or tiles have no size";
  if (pieceSize > largest_piece) return {};
  std::vector<unsigned char> piece(static_cast<std::size_t>(pieceSize));
  const std::uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff.get()) : TIFFNumberOfStrips(tiff.get());
  for (std::uint32_t i = 0; i < pieces && reports.damage.empty(); ++i) {
    const tmsize_t read = tiled ? TIFFReadEncodedTile(tiff.get(), i, piece.data(), pieceSize)
                                : TIFFReadEncodedStrip(tiff.get(), i, piece.data(), pieceSize);
    if (read < 0) record(reports.damage, "libtiff", "strip or tile " + std::to_string(i) + " does not decode");
  }
  if (reports.damage.empty()) return tiffJpegShortfall(tiff.get(), file, tiled, pieces);
  return reports.damage;
}

// ---- The sizes that the other formats state ----

std::uint64_t little(std::string_view file, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = value << 8 | (at + i < file.size() ? static_cast<std::uint8_t>(file[at + i]) : 0);
  }
  return value;
}

std::uint64_t big(std::string_view file, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value = value << 8 | (at + i < file.size() ? static_cast<std::uint8_t>(file[at + i]) : 0);
  return value;
}

/// Products and sums of stated sizes, which stop at the largest number.
std::uint64_t times(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::uint64_t>::max() : sum;
}

// ---- What a JPEG file's scans code ----
//
// Read here anew from the markers, apart from the editor's reader: the frame's components, the tables that they take
// at their first scan, and what each scan codes of them. A sequential scan codes all coefficients of its components; a
// progressive one the band Ss..Se of its component or, for the DC values, components, down to the bit Al. The picture
// is all there where every coefficient of every component is coded down to bit 0 and no table holds a zero.

struct JpegScan {
  std::vector<int> components;  // Places in the frame.
  int ss = 0, se = 0, ah = 0, al = 0;
  std::vector<std::size_t> pieceEnds;  // Where each piece of coded data ends before a marker, fill bytes left out.
};

struct JpegLayout {
  bool judged = false;  // A frame of a type that libjpeg decodes: baseline, extended or progressive, either coding.
  bool progressive = false, arithmetic = false;
  std::vector<std::pair<int, int>> components;  // Identifier and table.
  std::uint64_t blocks = 0;
  std::vector<JpegScan> scans;
  std::string zeroTable;
};

JpegLayout jpegLayout(std::string_view file) {
  JpegLayout layout;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<std::uint8_t>(file[at])); };
  std::vector<std::vector<std::uint16_t>> tables(4);
  std::vector<bool> latched;
  bool frame = false;
  std::size_t at = 2;
  while (at + 1 < file.size()) {
    if (byte(at) != 0xFF) return layout;  // Not a marker where one must stand: libjpeg judges the rest.
    const unsigned marker = byte(at + 1);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9 || at + 4 > file.size()) break;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // Markers without a length.
      at += 2;
      continue;
    }
    const std::size_t length = big(file, at + 2, 2);
    const std::string_view data = file.substr(at + 4, std::min(file.size() - at - 4, length < 2 ? 0 : length - 2));
    const auto at8 = [&](std::size_t i) { return i < data.size() ? static_cast<std::uint8_t>(data[i]) : 0u; };
    at += 2 + length;
    if (marker == 0xDB) {
      for (std::size_t t = 0; t < data.size();) {
        const int wide = at8(t) >> 4, number = at8(t) & 3;
        tables[number].clear();
        for (int k = 0; k < 64; ++k)
          tables[number].push_back(static_cast<std::uint16_t>(wide ? big(data, t + 1 + 2 * k, 2) : at8(t + 1 + k)));
        t += 1 + (wide ? 128 : 64);
      }
    } else if (!frame && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA)) {
      frame = layout.judged = true;
      layout.progressive = marker == 0xC2 || marker == 0xCA;
      layout.arithmetic = marker >= 0xC9;
      const std::uint64_t rows = big(data, 1, 2), columns = big(data, 3, 2);
      unsigned hmax = 1, vmax = 1;
      for (std::size_t c = 0; c < at8(5); ++c) {
        hmax = std::max(hmax, at8(7 + 3 * c) >> 4);
        vmax = std::max(vmax, at8(7 + 3 * c) & 15);
      }
      for (std::size_t c = 0; c < at8(5); ++c) {
        layout.components.emplace_back(at8(6 + 3 * c), at8(8 + 3 * c) & 3);
        const std::uint64_t h = std::max(1u, at8(7 + 3 * c) >> 4), v = std::max(1u, at8(7 + 3 * c) & 15);
        layout.blocks += ((columns * h + hmax - 1) / hmax + 7) / 8 * (((rows * v + vmax - 1) / vmax + 7) / 8);
      }
      latched.assign(layout.components.size(), false);
    } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && !frame) {
      return layout;  // Lossless or hierarchical: libjpeg does not open it.
    } else if (marker == 0xDA && frame) {
      JpegScan scan;
      const std::size_t count = at8(0);
      // libjpeg takes for the i-th component of a scan the first of the frame's four from the i-th on that has its
      // identifier: components of one identifier, as 1, 2, 3, 1, are told apart by their order.
      constexpr std::size_t most_in_scan = 4;
      for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t c = i; c < std::min(layout.components.size(), most_in_scan); ++c) {
          if (static_cast<unsigned>(layout.components[c].first) == at8(1 + 2 * i)) {
            scan.components.push_back(int(c));
            break;
          }
        }
      }
      scan.ss = int(at8(1 + 2 * count));
      scan.se = int(at8(2 + 2 * count));
      scan.ah = int(at8(3 + 2 * count) >> 4);
      scan.al = int(at8(3 + 2 * count) & 15);
      for (const int c : scan.components) {
        if (latched[c]) continue;
        latched[c] = true;
        const auto& table = tables[layout.components[c].second];
        if (layout.zeroTable.empty() && std::ranges::find(table, 0) != table.end())
          layout.zeroTable = "quantization table " + std::to_string(layout.components[c].second) + " holds a 0";
      }
      // The coded data: up to a marker that is neither a stuffed zero nor a restart marker.
      std::size_t end = at;
      for (; end + 1 < file.size(); ++end) {
        if (byte(end) != 0xFF) continue;
        std::size_t code = end + 1;
        while (code < file.size() && byte(code) == 0xFF) ++code;
        if (code >= file.size()) break;
        if (byte(code) == 0) {
          end = code;
        } else {
          scan.pieceEnds.push_back(end);
          if (byte(code) < 0xD0 || byte(code) > 0xD7) break;
          end = code;
        }
      }
      layout.scans.push_back(scan);
      at = end;
    }
  }
  return layout;
}

/// Each coefficient of each component down to bit 0.
std::string jpegCoverage(const JpegLayout& layout) {
  constexpr int never = 99;
  std::vector<std::array<int, 64>> lowest(layout.components.size());
  for (auto& bits : lowest) bits.fill(never);
  for (const JpegScan& scan : layout.scans) {
    for (const int c : scan.components) {
      for (int k = 0; k < 64; ++k) {
        if (!layout.progressive || (k >= scan.ss && k <= scan.se && scan.se < 64)) lowest[c][k] = scan.al;
        if (!layout.progressive) lowest[c][k] = 0;
      }
    }
  }
  for (std::size_t c = 0; c < lowest.size(); ++c) {
    for (int k = 0; k < 64; ++k) {
      if (lowest[c][k] == never)
        return "coefficient " + std::to_string(k) + " of component " + std::to_string(c + 1) + " is never coded";
      if (lowest[c][k] != 0)
        return "coefficient " + std::to_string(k) + " of component " + std::to_string(c + 1) +
               " is coded down to bit " + std::to_string(lowest[c][k]) + " only";
    }
  }
  return layout.zeroTable;
}

/// The coefficients that libjpeg decodes, hashed; "error" where it gives up.
std::string jpegCoefficients(const std::string& file) {
  JpegReports reports;
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&reports.manager);
  reports.manager.error_exit = onJpegError;
  reports.manager.emit_message = [](j_common_ptr, int) {};
  jpeg_create_decompress(&info);
  std::uint64_t hash = 14695981039346656037ULL;
  if (setjmp(reports.stop) == 0) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
    for (int c = 0; c < info.num_components; ++c) {
      const jpeg_component_info& component = info.comp_info[c];
      for (JDIMENSION row = 0; row < component.height_in_blocks; ++row) {
        JBLOCKARRAY blocks =
            info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), arrays[c], row, 1, FALSE);
        const auto* bytes = reinterpret_cast<const unsigned char*>(blocks[0]);
        for (std::size_t i = 0; i < component.width_in_blocks * sizeof(JBLOCK); ++i)
          hash = (hash ^ bytes[i]) * 1099511628211ULL;
      }
    }
    jpeg_finish_decompress(&info);
  } else {
    hash = 0;
  }
  jpeg_destroy_decompress(&info);
  return hash ? std::to_string(hash) : "error";
}

/// Arithmetic-coded data that ends before its last block: past the end of a piece the decoder takes zeros, so that the
/// decoded coefficients come out alike whatever follows the zeros that it takes. Each piece is followed by as many
/// zeros as an encoder may leave out (64 bytes, and one for each 8,192 blocks: a flat picture's data ends in those),
/// and then by other bytes or further zeros: where the two decode differently, the decoder read past the zeros. A scan
/// that refines DC values is left out, as one bit of each block at an even chance ends in as many zeros as white
/// blocks.
std::string jpegArithmeticShortfall(std::string_view file, const JpegLayout& layout) {
  const std::size_t zeros = 64 + layout.blocks / 8192;
  std::string plain, marked;
  std::size_t from = 0;
  for (const JpegScan& scan : layout.scans) {
    if (layout.progressive && scan.ss == 0 && scan.ah != 0) continue;
    for (const std::size_t end : scan.pieceEnds) {
      plain.append(file.substr(from, end - from)).append(zeros + 16, '\0');
      marked.append(file.substr(from, end - from)).append(zeros, '\0').append(16, '\x5A');
      from = end;
    }
  }
  plain.append(file.substr(from));
  marked.append(file.substr(from));
  if (jpegCoefficients(plain) == jpegCoefficients(marked)) return {};
  return "the arithmetic-coded data of a scan ends before its last block";
}

std::string jpegShortfall(std::string_view file) {
  const JpegLayout layout = jpegLayout(file);
  if (!layout.judged || layout.scans.empty()) return {};
  std::string shortfall = jpegCoverage(layout);
  if (shortfall.empty() && layout.arithmetic) shortfall = jpegArithmeticShortfall(file, layout);
  return shortfall.empty() ? shortfall : "the scans: " + shortfall;
}

/// The colour profile in the APP2 segments in front of the first scan, as libjpeg puts it together: each segment
/// numbers its part and the parts of all, which come in any order, each once. The profile's header states its size,
/// which the parts hold exactly: where it states less, readers take a profile without its tags.
std::string jpegProfileDamage(std::string_view file) {
  constexpr std::string_view signature("ICC_PROFILE\0", 12);
  constexpr std::size_t lead = signature.size() + 2;
  std::vector<std::string_view> parts;
  std::size_t stated = 0;
  for (std::size_t at = 2; at < file.size();) {
    // As libjpeg goes from one segment to the next: over bytes that are no marker, and over fill bytes.
    at = file.find('\xFF', at);
    if (at == std::string_view::npos) break;
    while (at + 1 < file.size() && file[at + 1] == '\xFF') ++at;
    if (at + 1 >= file.size()) break;
    const auto marker = static_cast<std::uint8_t>(file[at + 1]);
    if (marker == 0xDA || marker == 0xD9) break;
    if (marker == 0 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8) || at + 4 > file.size()) {
      at += 2;  // No segment: a stuffed zero, or a marker without a length.
      continue;
    }
    const std::size_t length = big(file, at + 2, 2);
    const std::string_view data = file.substr(at + 4, std::min(file.size() - at - 4, length < 2 ? 0 : length - 2));
    at += 2 + length;
    if (marker != 0xE2 || !data.starts_with(signature) || data.size() < lead) continue;
    const std::size_t number = static_cast<std::uint8_t>(data[12]), count = static_cast<std::uint8_t>(data[13]);
    if (parts.empty()) {
      stated = count;
      parts.resize(count);
    }
    if (count != stated || number == 0 || number > count) return "the colour profile's parts are numbered wrong";
    if (!parts[number - 1].empty()) return "the colour profile holds part " + std::to_string(number) + " twice";
    parts[number - 1] = data.substr(lead);
  }
  if (parts.empty()) return {};
  std::string profile;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) return "part " + std::to_string(i + 1) + " of the colour profile is missing";
    profile += parts[i];
  }
  if (const std::uint64_t size = big(profile, 0, 4); size != profile.size()) {
    return "the colour profile states " + std::to_string(size) + " bytes, and its parts hold " +
           std::to_string(profile.size());
  }
  return {};
}

std::string shortBy(std::uint64_t need, std::uint64_t holds, std::string_view what) {
  if (holds >= need) return {};
  return "the stated pixels need " + std::to_string(need) + " " + std::string(what) + ", and the file holds " +
         std::to_string(holds);
}

/// Rows of `bits` each, padded to four bytes, as BMP and ICO store them.
std::uint64_t paddedRows(std::uint64_t columns, std::uint64_t rows, std::uint64_t bits) {
  return times((times(columns, bits) + 31) / 32 * 4, rows);
}

/// The entries of a BMP palette that stand in front of the pixels, of those that the header states.
std::uint64_t bmpPaletteEntries(std::string_view file, std::uint64_t header, std::uint64_t bits, std::uint64_t stated) {
  const std::uint64_t entry = header == 12 ? 3 : 4, first = 14 + header, pixels = little(file, 10, 4);
  const std::uint64_t most = std::uint64_t{1} << bits;
  const std::uint64_t before = std::min<std::uint64_t>(pixels, file.size());
  return std::min(header == 12 || stated == 0 ? most : std::min(stated, most),
                  before > first ? (before - first) / entry : 0);
}

/// Runs of 8 or 4 bits from the bottom row up, within the pixels' stated size: each pixel is coded once, in the
/// palette, before the end of the picture or of the data. An escape ends a row, ends the picture, jumps ahead, or is
/// followed by indices as they are, in two bytes each or more. A run may go on past the right edge, as writers code a
/// row's padding with its last pixels: readers clip it, and the pixels past the edge are no part of the picture.
std::string bmpRunsDamage(std::string_view file, std::uint64_t columns, std::uint64_t rows, bool four,
                          std::uint64_t colours) {
  const std::uint64_t start = little(file, 10, 4), stated = little(file, 34, 4);
  const std::uint64_t end = stated ? std::min<std::uint64_t>(file.size(), plus(start, stated)) : file.size();
  const std::uint64_t pixels = times(columns, rows);
  std::uint64_t x = 0, y = 0, coded = 0;
  const auto byte = [&](std::uint64_t at) { return static_cast<std::uint8_t>(file[at]); };
  const auto index = [&](std::uint8_t packed, std::uint64_t i) -> std::uint64_t {
    return four ? (i % 2 ? packed & 0x0f : packed >> 4) : packed;
  };
  for (std::uint64_t at = start; coded < pixels && at + 2 <= end;) {
    const std::uint8_t count = byte(at), second = byte(at + 1);
    at += 2;
    if (count == 0 && second == 0) {
      if (++y > rows) return "the runs go on past the last row";
      x = 0;
      continue;
    }
    if (count == 0 && second == 1) break;
    if (count == 0 && second == 2) {
      if (at + 2 > end) break;
      x += byte(at);
      y += byte(at + 1);
      at += 2;
      if (x > columns || y > rows || (y == rows && x > 0)) return "a jump leads out of the picture";
      continue;
    }
    const std::uint64_t n = count ? count : second, stored = count ? 0 : four ? (n + 1) / 2 : n;
    if (at + stored > end) break;
    if (y >= rows || (!count && x + n > columns)) return "a run does not fit in its row";
    // A run of one index is clipped at the right edge, as writers let it cover the padding of its row.
    const std::uint64_t inside = x < columns ? std::min<std::uint64_t>(n, columns - x) : 0;
    for (std::uint64_t i = 0; i < inside; ++i) {
      const std::uint8_t packed = count ? second : byte(at + (four ? i / 2 : i));
      if (index(packed, i) >= colours) return "a pixel names a colour past the palette";
    }
    at += stored + stored % 2;
    x += n;
    coded += inside;
  }
  return shortBy(pixels, coded, "pixels coded by the runs");
}

/// Rows of indices packed from the highest bits, each padded to four bytes, as the stored rows lie.
std::string bmpIndexDamage(std::string_view file, std::uint64_t columns, std::uint64_t rows, std::uint64_t bits,
                           std::uint64_t colours) {
  const std::uint64_t start = little(file, 10, 4), rowBytes = (times(columns, bits) + 31) / 32 * 4;
  for (std::uint64_t row = 0; row < rows; ++row) {
    for (std::uint64_t x = 0; x < columns; ++x) {
      const std::uint64_t bit = x * bits, at = start + row * rowBytes + bit / 8;
      if (at >= file.size()) return {};
      const std::uint64_t index = (static_cast<std::uint8_t>(file[at]) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (index >= colours) return "a pixel names a colour past the palette";
    }
  }
  return {};
}

std::string bmpDamage(std::string_view file) {
  constexpr std::size_t core_header = 12;
  const std::uint64_t header = little(file, 14, 4), start = little(file, 10, 4);
  const bool core = header == core_header;
  const auto at = [](std::size_t offset) { return 18 + offset; };
  const std::uint64_t columns =
      core ? little(file, at(0), 2)
           : static_cast<std::uint64_t>(std::abs(static_cast<std::int32_t>(little(file, at(0), 4))));
  const std::uint64_t rows =
      core ? little(file, at(2), 2)
           : static_cast<std::uint64_t>(std::abs(static_cast<std::int32_t>(little(file, at(4), 4))));
  const std::uint64_t bits = little(file, core ? at(6) : at(10), 2), compression = core ? 0 : little(file, at(12), 4);
  const std::uint64_t stated = core ? 0 : little(file, at(28), 4);
  constexpr std::uint64_t rgb = 0, rle8 = 1, rle4 = 2, bit_fields = 3, alpha_bit_fields = 6;
  if ((compression == rle8 && bits == 8) || (compression == rle4 && bits == 4)) {
    return bmpRunsDamage(file, columns, rows, compression == rle4, bmpPaletteEntries(file, header, bits, stated));
  }
  if (compression != rgb && compression != bit_fields && compression != alpha_bit_fields) return {};
  if (std::string cut = shortBy(plus(start, paddedRows(columns, rows, bits)), file.size(), "bytes"); !cut.empty())
    return cut;
  if (compression == rgb && (bits == 1 || bits == 2 || bits == 4 || bits == 8))
    return bmpIndexDamage(file, columns, rows, bits, bmpPaletteEntries(file, header, bits, stated));
  return {};
}

/// The one picture that an icon may hold, to be written back: a PNG file, or a BMP picture without its file header,
/// twice as high as it is for the mask that follows its colours, in rows of one bit. A picture of 32 bits may lack the
/// mask. Qt's decoder sizes a BMP picture by the directory, which lists a side of 256 as 0, and a PNG one by its own
/// header; no icon holds a side longer than 256.
std::string icoShortfall(std::string_view file) {
  constexpr std::size_t first_entry = 6;
  if (const std::uint64_t count = little(file, 4, 2); count != 1) {
    return "the icon holds " + std::to_string(count) + " pictures";
  }
  const std::uint64_t size = little(file, first_entry + 8, 4), start = little(file, first_entry + 12, 4);
  if (std::string cut = shortBy(start + size, file.size(), "bytes for the first picture"); !cut.empty()) return cut;
  const std::string_view picture = file.substr(start, size);
  const auto listed = [&](std::size_t at) {
    return little(file, first_entry + at, 1) ? little(file, first_entry + at, 1) : 256;
  };
  if (picture.starts_with("\x89PNG\r\n\x1A\n")) {
    if (big(picture, 16, 4) > 256 || big(picture, 20, 4) > 256) return "the picture is larger than an icon holds";
    return pngDamage(picture);
  }
  const std::uint64_t header = little(picture, 0, 4), columns = little(picture, 4, 4), bits = little(picture, 14, 2);
  const std::uint64_t rows = little(picture, 8, 4) / 2, colours = little(picture, 32, 4);
  if (columns != listed(0) || rows != listed(1)) {
    return "the directory lists the picture at another size than its header states";
  }
  const std::uint64_t palette = bits <= 8 ? 4 * (colours ? colours : std::uint64_t{1} << bits) : 0;
  const std::uint64_t mask = bits == 32 ? 0 : paddedRows(columns, rows, 1);
  return shortBy(plus(plus(header, palette), plus(paddedRows(columns, rows, bits), mask)), picture.size(),
                 "bytes for the first picture");
}

/// Reads the numbers of a Netpbm header, over white space and comments.
struct NetpbmHeader {
  std::string_view file;
  std::size_t at = 2;
  std::optional<std::uint64_t> number() {
    while (at < file.size() && (std::isspace(static_cast<unsigned char>(file[at])) || file[at] == '#')) {
      if (file[at] == '#')
        at = std::min(file.find('\n', at), file.size());
      else
        ++at;
    }
    std::uint64_t value = 0;
    const std::size_t start = at;
    for (; at < file.size() && std::isdigit(static_cast<unsigned char>(file[at])) && value < (1ULL << 40); ++at)
      value = value * 10 + static_cast<std::uint64_t>(file[at] - '0');
    return at > start ? std::optional(value) : std::nullopt;
  }
};

/// The raw kinds hold each sample in one or two bytes, each row of bits padded to a byte; the plain ones write each
/// bit as a digit, and each sample as at least one digit.
std::string netpbmShortfall(std::string_view file) {
  const char kind = file[1];
  NetpbmHeader header{file};
  const auto columns = header.number(), rows = header.number();
  const bool bits = kind == '1' || kind == '4';
  const auto most = bits ? std::optional<std::uint64_t>(1) : header.number();
  if (!columns || !rows || !most) return {};
  const std::uint64_t samples = times(times(*columns, *rows), kind == '3' || kind == '6' ? 3 : 1);
  const std::string_view raster = file.substr(std::min(header.at + 1, file.size()));
  if (kind == '4') return shortBy(times((*columns + 7) / 8, *rows), raster.size(), "bytes");
  if (kind == '5' || kind == '6') return shortBy(times(samples, *most > 255 ? 2 : 1), raster.size(), "bytes");
  std::uint64_t numbers = 0;
  for (std::size_t i = 0; i < raster.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(raster[i]));
    if (digit && (bits || i == 0 || !std::isdigit(static_cast<unsigned char>(raster[i - 1])))) ++numbers;
  }
  return shortBy(samples, numbers, "samples");
}

/// C's text without its comments, each of which stands for a space.
std::string withoutComments(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t comment = text.find("/*", at);
    plain += text.substr(at, comment == std::string_view::npos ? std::string_view::npos : comment - at);
    if (comment == std::string_view::npos) break;
    plain += ' ';
    const std::size_t end = text.find("*/", comment + 2);
    at = end == std::string_view::npos ? text.size() : end + 2;
  }
  return plain;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n\f\v");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r\n\f\v") + 1 - start);
}

/// As the format has it: the defines of one picture's width, height and maybe hot spot, each once, and an array of as
/// many bytes in hexadecimal as eight pixels of each row take. Qt's decoder takes the first two defines for the size,
/// whatever their names.
std::string xbmShortfall(std::string_view file) {
  const std::string text = withoutComments(file);
  const std::size_t open = text.find('{'), close = text.find('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return "the list of values is not whole";
  std::optional<std::string> picture;
  std::optional<std::uint64_t> columns, rows;
  std::vector<std::string> named;
  // The defines, up to the first line that is none.
  std::size_t declaration = 0;
  for (std::size_t end = 0; declaration < open; declaration = end + 1) {
    end = std::min(text.find('\n', declaration), text.size());
    const std::string_view line = trimmed(std::string_view(text).substr(declaration, end - declaration));
    if (line.empty()) continue;
    if (!line.starts_with('#')) break;
    char name[256] = {};
    unsigned long long value = 0;
    char rest = 0;
    if (std::sscanf(std::string(line).c_str(), "# define %255s %llu %c", name, &value, &rest) != 2) {
      return "a line before the values is no define of a size";
    }
    const std::string_view whole = name;
    const std::size_t last = whole.rfind('_');
    const std::size_t split = whole.ends_with("_hot") ? whole.rfind('_', last - 1) : last;
    if (split == std::string_view::npos) return "a define names no part of the picture";
    const std::string own(whole.substr(0, split)), part(whole.substr(split));
    if (picture.value_or(own) != own) return "the defines name more than one picture";
    picture = own;
    if (part != "_width" && part != "_height" && part != "_x_hot" && part != "_y_hot") return "a define is no size";
    if (std::ranges::find(named, part) != named.end()) return "a size is defined twice";
    named.push_back(part);
    if (part == "_width") columns = value;
    if (part == "_height") rows = value;
  }
  if (!columns || !rows) return "the width or the height is not defined";
  const std::string_view array = trimmed(std::string_view(text).substr(declaration, open - declaration));
  const std::string bits = "_bits[]";
  if (!(array.starts_with("static char ") || array.starts_with("static unsigned char ")) ||
      array.find(*picture + bits) == std::string_view::npos) {
    return "the values are not an array of bytes of the picture";
  }
  std::uint64_t numbers = 0;
  std::string_view values = std::string_view(text).substr(open + 1, close - open - 1);
  for (std::size_t at = 0; at <= values.size();) {
    const std::size_t comma = std::min(values.find(',', at), values.size());
    const std::string_view value = trimmed(values.substr(at, comma - at));
    at = comma + 1;
    if (value.empty() && comma == values.size() && numbers > 0) break;  // After a last comma.
    const bool hex =
        (value.starts_with("0x") || value.starts_with("0X")) && value.size() >= 3 && value.size() <= 4 &&
        std::ranges::all_of(value.substr(2), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) return "a value is no byte in hexadecimal";
    ++numbers;
  }
  if (trimmed(std::string_view(text).substr(close + 1)) != ";") return "more than the values follows them";
  const std::uint64_t needed = times((*columns + 7) / 8, *rows);
  if (numbers != needed) {
    return "the stated pixels need " + std::to_string(needed) + " numbers, and the file holds " +
           std::to_string(numbers);
  }
  return {};
}

/// In lower case and without spaces, as X11 compares names.
std::string plainName(std::string_view name) {
  std::string plain;
  for (const char c : name) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain;
}

/// X11's names of colours, from its own list; none where that is not installed.
const std::set<std::string>& x11ColourNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> found;
    for (const char* path : {"/usr/share/X11/rgb.txt", "/etc/X11/rgb.txt"}) {
      std::ifstream list(path);
      for (std::string line; std::getline(list, line);) {
        int red = 0, green = 0, blue = 0, end = 0;
        if (!line.starts_with('!') && std::sscanf(line.c_str(), "%d %d %d %n", &red, &green, &blue, &end) == 3)
          found.insert(plainName(std::string_view(line).substr(static_cast<std::size_t>(end))));
      }
      if (!found.empty()) break;
    }
    return found;
  }();
  return names;
}

/// What an XPM colour's value is not, of the forms of X11: "None", "#" and 3, 6, 9 or 12 hexadecimal digits, or a name
/// in X11's list. Empty for a colour.
std::string notAColour(std::string_view value) {
  if (value.empty()) return "a colour has no value";
  if (plainName(value) == "none") return {};
  if (value.starts_with('#')) {
    const std::string_view digits = value.substr(1);
    const bool hex = digits.size() % 3 == 0 && digits.size() >= 3 && digits.size() <= 12 &&
                     std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    return hex ? "" : "a colour is no number of X11";
  }
  const auto& names = x11ColourNames();
  return names.empty() || names.contains(plainName(value)) ? "" : "a colour is no name of X11";
}

/// Of each colour, the values of its keys c, g, g4 and m, each of one word or more; s gives a symbolic name.
std::string xpmColourShortfall(std::string_view colour) {
  constexpr std::string_view keys[] = {"c", "g", "g4", "m", "s"};
  std::istringstream words{std::string(colour)};
  std::string key, value;
  const auto judge = [&] { return key.empty() || key == "s" ? std::string() : notAColour(value); };
  for (std::string word; words >> word;) {
    if (std::ranges::find(keys, word) == std::end(keys)) {
      value += (value.empty() ? "" : " ") + word;
      continue;
    }
    if (std::string flaw = judge(); !flaw.empty()) return flaw;
    key = word;
    value.clear();
  }
  return judge();
}

/// A string of the values, one for each colour and one for each row, of as many characters a pixel as it states. Each
/// colour has a key of its own and a value that X11 knows, and each pixel is the key of a colour.
std::string xpmShortfall(std::string_view file) {
  // From one quote to the next, as Qt's decoder reads them, which knows no comments.
  std::vector<std::string_view> strings;
  for (std::size_t at = file.find('"'); at != std::string_view::npos; at = file.find('"', at + 1)) {
    const std::size_t end = std::min(file.find('"', at + 1), file.size());
    strings.push_back(file.substr(at + 1, end - at - 1));
    at = end;
    if (at == file.size()) break;
  }
  if (strings.empty()) return {};
  NetpbmHeader values{strings[0], 0};
  const auto columns = values.number(), rows = values.number(), colours = values.number(), characters = values.number();
  if (!columns || !rows || !colours || !characters) return {};
  if (std::string cut = shortBy(plus(plus(1, *colours), *rows), strings.size(), "strings"); !cut.empty()) return cut;
  for (std::uint64_t row = 0; row < *rows; ++row) {
    if (std::string cut =
            shortBy(times(*columns, *characters), strings[1 + *colours + row].size(), "characters in a row");
        !cut.empty())
      return cut;
  }
  std::set<std::string_view> keys;
  for (std::uint64_t colour = 1; colour <= *colours; ++colour) {
    const std::string_view string = strings[colour];
    if (!keys.insert(string.substr(0, *characters)).second) return "two colours have the same key";
    if (std::string flaw = xpmColourShortfall(string.substr(std::min<std::uint64_t>(*characters, string.size())));
        !flaw.empty())
      return flaw;
  }
  for (std::uint64_t row = 0; row < *rows; ++row) {
    for (std::uint64_t x = 0; x < *columns; ++x) {
      if (!keys.contains(strings[1 + *colours + row].substr(x * *characters, *characters))) {
        return "a pixel is the key of no colour";
      }
    }
  }
  return {};
}

/// A header of numbers of seven bits each, then rows of bits padded to a byte.
std::string wbmpShortfall(std::string_view file) {
  std::size_t at = 2;
  const auto number = [&] {
    std::uint64_t value = 0;
    for (; at < file.size() && value < (1ULL << 40); ++at) {
      value = value << 7 | (static_cast<std::uint8_t>(file[at]) & 0x7f);
      if (!(static_cast<std::uint8_t>(file[at]) & 0x80)) return ++at, value;
    }
    return value;
  };
  const std::uint64_t columns = number(), rows = number();
  return shortBy(plus(at, times((columns + 7) / 8, rows)), file.size(), "bytes");
}

/// Chunks of RIFF within the size that the file states.
std::string webpShortfall(std::string_view file) {
  const std::uint64_t end = 8 + little(file, 4, 4);
  if (std::string cut = shortBy(end, file.size(), "bytes"); !cut.empty()) return cut;
  for (std::uint64_t at = 12; at + 8 <= end;) {
    const std::uint64_t chunkEnd = at + 8 + little(file, static_cast<std::size_t>(at) + 4, 4);
    if (chunkEnd > end) return "a chunk runs past the end of the file";
    at = chunkEnd + (chunkEnd & 1);
  }
  return {};
}

/// Elements of a type and a length, within the length that the file states.
std::string icnsShortfall(std::string_view file) {
  const std::uint64_t end = big(file, 4, 4);
  if (std::string cut = shortBy(end, file.size(), "bytes"); !cut.empty()) return cut;
  for (std::uint64_t at = 8; at + 8 <= end;) {
    const std::uint64_t length = big(file, static_cast<std::size_t>(at) + 4, 4);
    if (length < 8 || at + length > end) return "an element runs past the end of the file";
    at += length;
  }
  return {};
}

}  // namespace

std::string damageIn(std::string_view file, std::string_view suffix) {
  if (suffix == ".jpg") {
    std::string damage = jpegDamage(file);
    if (damage.empty()) damage = jpegShortfall(file);
    return damage.empty() ? jpegProfileDamage(file) : damage;
  }
  if (suffix == ".png") return pngDamage(file);
  if (suffix == ".tif") return tiffDamage(file);
  if (suffix == ".bmp") return bmpDamage(file);
  if (suffix == ".ico" || suffix == ".cur") return icoShortfall(file);
  if (suffix == ".pbm" || suffix == ".pgm" || suffix == ".ppm") return netpbmShortfall(file);
  if (suffix == ".xbm") return xbmShortfall(file);
  if (suffix == ".xpm") return xpmShortfall(file);
  if (suffix == ".wbmp") return wbmpShortfall(file);
  if (suffix == ".webp") return webpShortfall(file);
  if (suffix == ".icns") return icnsShortfall(file);
  return {};  // Formats that the editor cannot write, whose files OK never writes over.
}
