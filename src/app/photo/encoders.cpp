#include "app/photo/encoders.h"

#include <turbojpeg.h>
#include <webp/encode.h>
#include <zlib.h>

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "app/photo/png_chunks.h"
#include "app/photo/tiff_memory.h"
#include "app/photo/webp_chunks.h"
#include "base/parallel.h"

namespace {

/// The most rows or columns that a JPEG file can state.
constexpr int jpeg_largest_side = 65'535;

/// Qt's default, for an image that states none.
constexpr int default_dots_per_meter = 3780;
constexpr double meters_per_inch = 0.0254;

/// A resolution in dots per inch or per centimetre, whichever states it more exactly.
struct Density {
  bool inch;
  double x, y;
};

/// In the JFIF header: the densities then give only the shape of the pixels.
constexpr std::uint8_t jfif_no_unit = 0, jfif_inch = 1, jfif_centimetre = 2;

/// Qt reports its default for a file that states no resolution.
bool stated(QSize dotsPerMeter) {
  return dotsPerMeter.width() > 0 && dotsPerMeter.height() > 0 &&
         dotsPerMeter != QSize(default_dots_per_meter, default_dots_per_meter);
}

Density densityOf(QSize dotsPerMeter) {
  const auto stated = [](int value) { return value > 0 ? value : default_dots_per_meter; };
  const double x = stated(dotsPerMeter.width()), y = stated(dotsPerMeter.height());
  const auto error = [&](double unitsPerMeter) {
    return std::abs(x / unitsPerMeter - std::round(x / unitsPerMeter)) +
           std::abs(y / unitsPerMeter - std::round(y / unitsPerMeter));
  };
  const bool inch = error(1 / meters_per_inch) <= error(100);
  const double scale = inch ? meters_per_inch : 0.01;
  return {inch, x * scale, y * scale};
}

/// Writes the resolution into the JFIF segment that opens `file`, as libjpeg leaves it unstated. Where the picture
/// states none, the segment states square pixels and no unit, as it does for a resolution of no unit.
void setJfifDensity(QByteArray& file, QSize dotsPerMeter) {
  constexpr std::string_view jfif = "\xff\xd8\xff\xe0\x00\x10JFIF";
  constexpr int units = 13, x_density = 14, y_density = 16;
  if (!file.startsWith(QByteArrayView(jfif.data(), std::ssize(jfif)))) return;
  const auto put = [&](int at, double value) {
    const auto whole = static_cast<std::uint16_t>(std::clamp(std::lround(value), 1L, 65535L));
    file[at] = static_cast<char>(whole >> 8);
    file[at + 1] = static_cast<char>(whole & 0xff);
  };
  if (dotsPerMeter.width() <= 0 || dotsPerMeter.height() <= 0) {
    file[units] = static_cast<char>(jfif_no_unit);
    put(x_density, 1);
    put(y_density, 1);
    return;
  }
  const Density density = densityOf(dotsPerMeter);
  file[units] = static_cast<char>(density.inch ? jfif_inch : jfif_centimetre);
  put(x_density, density.x);
  put(y_density, density.y);
}

/// The filters of PNG's filter method 0, in the order of the byte that names each in front of its row.
enum PngFilter : unsigned char { png_none, png_sub, png_up, png_average, png_paeth, png_filters };

constexpr std::size_t png_pixel_bytes = 3;

/// Of the left, upper and upper left neighbours, the one nearest to a + b - c, the first on a tie.
int paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/// The bytes of a row of pixels under each filter; `above` is the row above as it is stored, zeros for the first.
struct PngFilterTrials {
  explicit PngFilterTrials(std::size_t bytes) {
    for (auto& trial : rows) trial.resize(bytes);
  }

  /// Its filter byte, then the row under the filter whose bytes, taken as signed, add up to the least magnitude, as
  /// libpng chooses one where it may choose any.
  void filter(const unsigned char* row, const unsigned char* above, unsigned char* out) {
    const std::size_t bytes = rows[0].size();
    std::array<std::uint64_t, png_filters> sums{};
    for (std::size_t i = 0; i < bytes; ++i) {
      const int x = row[i], b = above[i];
      const int a = i >= png_pixel_bytes ? row[i - png_pixel_bytes] : 0;
      const int c = i >= png_pixel_bytes ? above[i - png_pixel_bytes] : 0;
      const int filtered[png_filters] = {x, x - a, x - b, x - (a + b) / 2, x - paeth(a, b, c)};
      for (int f = 0; f < png_filters; ++f) {
        const auto byte = static_cast<unsigned char>(filtered[f]);
        rows[f][i] = byte;
        sums[f] += static_cast<std::uint64_t>(std::abs(static_cast<signed char>(byte)));
      }
    }
    const auto best = static_cast<std::size_t>(std::ranges::min_element(sums) - sums.begin());
    out[0] = static_cast<unsigned char>(best);
    std::memcpy(out + 1, rows[best].data(), bytes);
  }

  std::array<std::vector<unsigned char>, png_filters> rows;
};

/// A band of rows, filtered and deflated by itself. Its part of the stream ends on a whole byte, after an empty stored
/// block, so that the next band's part goes on from it; that of the last band ends the stream.
struct PngBand {
  std::string deflated;
  uLong adler = 1;  ///< Of the filtered rows, which the stream's checksum is made of.
  z_off_t filteredBytes = 0;
  uLong crc = 0;  ///< Of `deflated`, for that of its chunk.
  bool ok = false;
};

PngBand deflatePngBand(const QImage& rgb, int first, int end, bool last) {
  PngBand band;
  z_stream z{};
  // As libpng deflates filtered rows; without zlib's header, which only the first band writes.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) != Z_OK) return band;
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> ending(&z, &deflateEnd);
  const std::size_t bytes = png_pixel_bytes * static_cast<std::size_t>(rgb.width());
  band.filteredBytes = static_cast<z_off_t>((bytes + 1) * static_cast<std::size_t>(end - first));
  band.deflated.resize(deflateBound(&z, static_cast<uLong>(band.filteredBytes)) + 64);
  z.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
  z.avail_out = static_cast<uInt>(band.deflated.size());
  const auto deflated = [&](int flush) {
    for (;;) {
      if (z.avail_out == 0) {
        band.deflated.resize(2 * band.deflated.size());
        z.next_out = reinterpret_cast<Bytef*>(band.deflated.data() + z.total_out);
        z.avail_out = static_cast<uInt>(band.deflated.size() - z.total_out);
      }
      const int result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) return false;
      if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) return true;
    }
  };

  constexpr int rows_at_once = 16;
  std::vector<unsigned char> filtered((bytes + 1) * rows_at_once);
  PngFilterTrials trials(bytes);
  const std::vector<unsigned char> zeros(bytes);
  for (int top = first; top < end; top += rows_at_once) {
    const int rows = std::min(rows_at_once, end - top);
    for (int y = top; y < top + rows; ++y) {
      const unsigned char* above = y > 0 ? rgb.constScanLine(y - 1) : zeros.data();
      trials.filter(rgb.constScanLine(y), above, filtered.data() + (bytes + 1) * (y - top));
    }
    const auto size = static_cast<uInt>((bytes + 1) * rows);
    band.adler = adler32(band.adler, filtered.data(), size);
    z.next_in = filtered.data();
    z.avail_in = size;
    if (!deflated(Z_NO_FLUSH)) return band;
  }
  if (!deflated(last ? Z_FINISH : Z_SYNC_FLUSH)) return band;
  band.deflated.resize(z.total_out);
  band.crc = crc32(0, reinterpret_cast<const Bytef*>(band.deflated.data()), static_cast<uInt>(band.deflated.size()));
  band.ok = true;
  return band;
}

std::string bigEndian32(std::uint32_t value) {
  std::string bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

/// A chunk whose data is `front`, then `between`, whose checksum is `betweenCrc`, then `back`.
void appendPngChunk(QByteArray& file, std::string_view type, std::string_view front, const std::string& between,
                    uLong betweenCrc, std::string_view back) {
  const std::string head = std::string(type).append(front);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size()));
  crc = crc32_combine(crc, betweenCrc, static_cast<z_off_t>(between.size()));
  // zlib takes no bytes at all for a request of its initial value.
  if (!back.empty()) crc = crc32(crc, reinterpret_cast<const Bytef*>(back.data()), static_cast<uInt>(back.size()));
  const auto length = static_cast<std::uint32_t>(front.size() + between.size() + back.size());
  file.append(bigEndian32(length)).append(head).append(between).append(back).append(bigEndian32(crc));
}

void appendPngChunk(QByteArray& file, std::string_view type, std::string_view data) {
  appendPngChunk(file, type, data, {}, 0, {});
}

}  // namespace

QByteArray encodePng(const QImage& rgb, QSize dotsPerMeter) {
  Q_ASSERT(rgb.format() == QImage::Format_RGB888);
  if (rgb.isNull()) return {};
  std::mutex lock;
  std::map<int, PngBand> bands;  // By their first row.
  bool allocated = true;
  velantor::for_row_bands(rgb.width(), rgb.height(), [&](std::size_t first, std::size_t end) {
    try {
      PngBand band =
          deflatePngBand(rgb, static_cast<int>(first), static_cast<int>(end), end == std::size_t(rgb.height()));
      const std::scoped_lock locked(lock);
      bands.emplace(static_cast<int>(first), std::move(band));
    } catch (const std::bad_alloc&) {
      const std::scoped_lock locked(lock);
      allocated = false;
    }
  });
  if (!allocated) throw std::bad_alloc();  // As the other steps of OK report it.
  // A chunk holds at most 2^31 - 1 bytes.
  constexpr std::size_t largest_chunk = std::numeric_limits<std::int32_t>::max() - 16;
  std::size_t total = 0;
  for (const auto& [first, band] : bands) {
    if (!band.ok || band.deflated.size() > largest_chunk) return {};
    total += band.deflated.size();
  }

  QByteArray file;
  file.reserve(static_cast<qsizetype>(total + 128 + 12 * bands.size()));
  file.append(png_signature.data(), std::ssize(png_signature));
  constexpr char eight_bits = 8, rgb_colours = 2, deflate_method = 0, filter_method = 0, not_interlaced = 0;
  appendPngChunk(file, "IHDR",
                 bigEndian32(static_cast<std::uint32_t>(rgb.width())) +
                     bigEndian32(static_cast<std::uint32_t>(rgb.height())) +
                     std::string{eight_bits, rgb_colours, deflate_method, filter_method, not_interlaced});
  // Qt's writer states its default for a picture that has none.
  const auto dots = [](int value) { return static_cast<std::uint32_t>(value > 0 ? value : default_dots_per_meter); };
  constexpr char per_meter = 1;
  appendPngChunk(file, "pHYs",
                 bigEndian32(dots(dotsPerMeter.width())) + bigEndian32(dots(dotsPerMeter.height())) + per_meter);
  // One chunk a band: zlib's header for Deflate with a window of 32 KB at its default level in the first, the
  // checksum of all filtered rows behind the last.
  constexpr std::string_view zlib_header = "\x78\x9c";
  uLong adler = 1;
  for (const auto& [first, band] : bands) adler = adler32_combine(adler, band.adler, band.filteredBytes);
  for (auto band = bands.begin(); band != bands.end(); ++band) {
    const bool last = std::next(band) == bands.end();
    appendPngChunk(file, "IDAT", band == bands.begin() ? zlib_header : "", band->second.deflated, band->second.crc,
                   last ? bigEndian32(static_cast<std::uint32_t>(adler)) : "");
  }
  appendPngChunk(file, "IEND", "");
  return file;
}

QByteArray encodeJpeg(const QImage& rgb, QSize dotsPerMeter, int quality, ChromaSampling chroma) {
  Q_ASSERT(rgb.format() == QImage::Format_RGB888);
  const std::unique_ptr<void, decltype(&tjDestroy)> compressor(tjInitCompress(), &tjDestroy);
  const int sampling = chroma == ChromaSampling::full ? TJSAMP_444 : TJSAMP_420;
  if (!compressor || rgb.isNull() || rgb.width() > jpeg_largest_side || rgb.height() > jpeg_largest_side) return {};
  // TurboJPEG's bound, which is more than the pixels take, overflows for some sizes, and the buffer would then be
  // shorter than what it writes.
  const unsigned long bound = tjBufSize(rgb.width(), rgb.height(), sampling);
  const std::uint64_t pixelBytes = 3 * std::uint64_t(rgb.width()) * std::uint64_t(rgb.height());
  if (bound == static_cast<unsigned long>(-1) || bound < pixelBytes ||
      bound > static_cast<std::uint64_t>(std::numeric_limits<qsizetype>::max())) {
    return {};
  }
  // Memory is only taken up where it is written, so the bound costs no more than the file.
  QByteArray file(static_cast<qsizetype>(bound), Qt::Uninitialized);
  if (static_cast<unsigned long>(file.size()) != bound) return {};
  auto* buffer = reinterpret_cast<unsigned char*>(file.data());
  unsigned long size = bound;
  if (tjCompress2(compressor.get(), rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()), rgb.height(),
                  TJPF_RGB, &buffer, &size, sampling, quality, TJFLAG_NOREALLOC) != 0 ||
      buffer != reinterpret_cast<unsigned char*>(file.data()) || size == 0 || size > bound) {
    return {};
  }
  file.truncate(static_cast<qsizetype>(size));
  setJfifDensity(file, dotsPerMeter);
  return file;
}

QByteArray encodeWebp(const QImage& rgb, std::string_view profile) {
  Q_ASSERT(rgb.format() == QImage::Format_RGB888);
  WebPConfig config;
  if (rgb.isNull() || !WebPConfigInit(&config)) return {};
  // Method 0, of the least effort, writes a photograph in a tenth of the time of method 4 at quality 100, which Qt's
  // writer takes, in a file 7 % larger where the edit has grain and up to a fifth larger where it has none. Method 1
  // comes within a percent of method 4, but takes three times as long as method 0. The quality of the lossless coder
  // is its effort too, and gains less than a percent at method 0. libwebp codes it on one thread.
  config.lossless = 1;
  config.method = 0;
  config.quality = 0;
  config.exact = 1;
  WebPPicture picture;
  if (!WebPValidateConfig(&config) || !WebPPictureInit(&picture)) return {};
  const std::unique_ptr<WebPPicture, decltype(&WebPPictureFree)> freeing(&picture, &WebPPictureFree);
  picture.use_argb = 1;
  picture.width = rgb.width();
  picture.height = rgb.height();
  WebPMemoryWriter written;
  WebPMemoryWriterInit(&written);
  const std::unique_ptr<WebPMemoryWriter, decltype(&WebPMemoryWriterClear)> clearing(&written, &WebPMemoryWriterClear);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &written;
  const bool encoded = WebPPictureImportRGB(&picture, rgb.constBits(), static_cast<int>(rgb.bytesPerLine())) &&
                       WebPEncode(&config, &picture);
  if (picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY) throw std::bad_alloc();  // As the other steps of OK report it.
  if (!encoded || written.size == 0) return {};
  std::string file(reinterpret_cast<const char*>(written.mem), written.size);
  if (!profile.empty()) insertWebpProfile(file, profile);
  return QByteArray::fromStdString(file);
}

QByteArray encodeTiff(const QImage& rgb, QSize dotsPerMeter, TiffCompression compression, bool bigEndian) {
  Q_ASSERT(rgb.format() == QImage::Format_RGB888);
  TiffMemory file;
  {
    const Tiff tiff = openTiff(file, bigEndian ? "wb" : "wl");
    if (!tiff) return {};
    TIFF* const t = tiff.get();
    const Density density = densityOf(dotsPerMeter);
    const bool predicted = compression == TiffCompression::lzw || compression == TiffCompression::deflate;
    const bool ok =
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, rgb.width()) && TIFFSetField(t, TIFFTAG_IMAGELENGTH, rgb.height()) &&
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3) &&
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
        TIFFSetField(t, TIFFTAG_COMPRESSION, static_cast<int>(compression)) &&
        (!predicted || TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL)) &&
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0)) &&
        (!stated(dotsPerMeter) ||
         (TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, density.inch ? RESUNIT_INCH : RESUNIT_CENTIMETER) &&
          TIFFSetField(t, TIFFTAG_XRESOLUTION, density.x) && TIFFSetField(t, TIFFTAG_YRESOLUTION, density.y)));
    if (!ok) return {};
    // The predictor works in place, on a row of its own.
    std::vector<unsigned char> row(3 * static_cast<std::size_t>(rgb.width()));
    for (int y = 0; y < rgb.height(); ++y) {
      std::memcpy(row.data(), rgb.constScanLine(y), row.size());
      if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0) != 1) return {};
    }
    if (!TIFFWriteDirectory(t)) return {};
  }
  return std::move(file.bytes);
}

std::uint16_t tiffCompressionOf(std::string_view data) {
  TiffMemory file{QByteArray::fromRawData(data.data(), std::ssize(data))};
  const Tiff tiff = openTiff(file, "r");
  std::uint16_t compression = 0;
  if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_COMPRESSION, &compression)) return 0;
  return compression;
}

TiffCompression losslessTiffCompression(std::uint16_t compression) {
  using enum TiffCompression;
  constexpr std::array lossless{none, lzw, deflate, old_deflate, packbits};
  const auto found = std::ranges::find(lossless, static_cast<TiffCompression>(compression));
  return found == lossless.end() || *found == old_deflate ? deflate : *found;
}
