#include "app/photo/encoders.h"

#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "app/photo/tiff_memory.h"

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

/// Writes the resolution into the JFIF segment that opens `file`, as libjpeg leaves it unstated.
void setJfifDensity(QByteArray& file, const Density& density) {
  constexpr std::string_view jfif = "\xff\xd8\xff\xe0\x00\x10JFIF";
  constexpr int units = 13, x_density = 14, y_density = 16;
  if (!file.startsWith(QByteArrayView(jfif.data(), std::ssize(jfif)))) return;
  const auto put = [&](int at, double value) {
    const auto whole = static_cast<std::uint16_t>(std::clamp(std::lround(value), 1L, 65535L));
    file[at] = static_cast<char>(whole >> 8);
    file[at + 1] = static_cast<char>(whole & 0xff);
  };
  file[units] = density.inch ? 1 : 2;
  put(x_density, density.x);
  put(y_density, density.y);
}

}  // namespace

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
  setJfifDensity(file, densityOf(dotsPerMeter));
  return file;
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
