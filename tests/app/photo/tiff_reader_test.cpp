/*
 * Writes TIFF files in many layouts, loads them through document_ and checks either the colours
 * that come back or the exact words of the refusal. A Layout goes through samplesOf(), which
 * computes the stored samples along with the colours expected of them, and then through block()
 * and writeTiff(), which pack and write those samples with libtiff. Tests of damage write a sound
 * file first, then patch bytes at offsets found in its directory, or put a whole file together by
 * hand. A libtiff handle has to be closed before its file is read, as closing writes the
 * directory, so handles live in inner scopes or helper functions. The tests tell a failed load,
 * reported by lastError(), from a load that succeeds but forbids writing over the file, reported
 * by refusal().
 */
#include <tiffio.h>

#include <QBuffer>
#include <QFloat16>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "photo_test.h"
#include "support/exiftool.h"
#include "support/memory.h"
#include "support/pictures.h"

using testing::HasSubstr;

namespace {

// Strips of 4 rows leave a last strip of 1 row. Tiles of 16 x 16 make 3 columns and 2 rows, the
// last of them 5 pixels wide and 5 high.
constexpr int width = 37, height = 21;  // Neither a whole number of strips nor of tiles.

/// How a TIFF file lays out its pixels.
struct Layout {
  // Traces a failure and names the file on disk, so it may hold only what a file name can. Lists
  // of this type use designated initializers, which must keep the order of the fields here.
  const char* name;
  std::uint16_t photometric = PHOTOMETRIC_RGB;
  // Per sample. The helpers handle 1, 8 and 16 for integers, and 16 and 32 for floats; an integer
  // of 32 bits would make the shift in samplesOf() negative.
  int bits = 8;
  // Each channel then has strips or tiles of its own, all those of channel 0 first, and
  // SamplesPerPixel still counts every channel.
  bool planar = false;
  bool tiled = false;
  bool alpha = false;
  bool premultiplied = false;  ///< The alpha.
  std::uint16_t compression = COMPRESSION_NONE;
  bool big = false;
  bool bigEndian = false;
  std::uint16_t format = SAMPLEFORMAT_UINT;
};

/// The samples of a picture as a TIFF file holds them, and the colours that they stand for.
struct Samples {
  int channels = 0;                    ///< With alpha.
  // Width x height x channels of them, in this order for planar files too; block() picks out the
  // plane. Floats are held as their bit patterns, which is why the type has 32 bits.
  std::vector<std::uint32_t> values;   ///< Interleaved, row by row.
  // Without alpha, and before any premultiplication: a transparent pixel is still expected to show
  // its full colour.
  QImage colours;                      ///< What a reader shows.
  // Either empty, so that no ColorMap is written, or 3 x 256 values of 16 bits.
  std::vector<std::uint16_t> palette;  ///< Red, then green, then blue.
};

/// A level of 8 bits in 16, with low bits that rounding to 8 bits takes away.
std::uint32_t in16Bits(int level, int x, int y, int channel) {
  // The offset runs from -128 to 128, so the nearest multiple of 257 stays that of the level.
  // Level 1 at x = y = channel = 0 gives 257 - 128 = 129, which is 0.502 of 257 and rounds to 1,
  // while dropping the low byte would give 0. The clamp matters at levels 0 and 255, where the
  // offset would leave the 16 bits.
  return std::clamp(level * 257 + (x * 31 + y * 17 + channel * 53) % 257 - 128, 0, 65535);
}

// Channels stand 85 levels apart, a third of the range, so swapped channels show as large
// differences: the first pixel is 0, 85, 170. The product x * y keeps rows from being shifted
// copies of one another, so a misplaced row or tile shows too.
int levelAt(int x, int y, int channel) { return (x * 7 + y * 13 + channel * 85 + x * y) % 256; }

/// sRGB colours and their CIELab values under D50, as colour-managed programs publish them; and the colours of those
/// values in the whole units of 8 bits, as LittleCMS converts them.
struct LabColour {
  double l, a, b;
  // Written without alpha bits, which does no harm, as they go into a picture of RGB888 and are
  // compared by red, green and blue.
  QRgb rgb, rgbIn8Bits;
};
// Two expectations for each colour, because whole units lose some of it: in 8 bits the green's a
// of -79.29 is stored as -79, and the colour of that is 09ff00 rather than 00ff00.
constexpr LabColour lab_colours[] = {
    {100, 0, 0, 0xffffff, 0xffffff},
    {0, 0, 0, 0x000000, 0x000000},
    {50, 0, 0, 0x777777, 0x777777},
    {54.29, 80.81, 69.89, 0xff0000, 0xff0000},
    {87.82, -79.29, 80.99, 0x00ff00, 0x09ff00},
    {29.57, 68.29, -112.03, 0x0000ff, 0x0001fe},
};

// Computes the stored value and the expected colour of a pixel side by side from one formula, so
// that neither comes from the decoder under test. Channels are those of the colour model, 3, 4 or
// 1, with alpha always behind them.
Samples samplesOf(const Layout& layout) {
  const int colours = layout.photometric == PHOTOMETRIC_RGB || layout.photometric == PHOTOMETRIC_YCBCR ||
                              layout.photometric == PHOTOMETRIC_CIELAB || layout.photometric == PHOTOMETRIC_ICCLAB
                          ? 3
                      : layout.photometric == PHOTOMETRIC_SEPARATED ? 4
                                                                    : 1;
  Samples samples{colours + layout.alpha, {}, QImage(width, height, QImage::Format_RGB888), {}};
  // The largest value of a sample: 1, 255 or 65535. 32 bits have a branch of their own because
  // shifting a 32-bit 1 by 32 is undefined.
  const std::uint32_t most = layout.bits < 32 ? (1u << layout.bits) - 1 : 0xffffffff;
  // Turns a level from 0 to 255 into a sample of the layout's depth and format. The position and
  // channel serve only to vary the low bits of 16-bit integers.
  const auto stored = [&](int level, int x, int y, int channel) -> std::uint32_t {
    if (layout.format == SAMPLEFORMAT_IEEEFP) {  // From 0 to 1.
      const float value = static_cast<float>(level) / 255;
      // Level 255 becomes exactly 1. The bits are copied, not converted, since block() later puts
      // the same pattern into the file.
      const qfloat16 half(value);
      std::uint32_t bits = 0;
      layout.bits == 16 ? std::memcpy(&bits, &half, 2) : std::memcpy(&bits, &value, 4);
      return bits;
    }
    // At 8 bits the shift is 0 and the level stays as it is; at 1 bit it is 7, so 255 becomes 1
    // and 0 stays 0.
    return layout.bits == 16 ? in16Bits(level, x, y, channel) : static_cast<std::uint32_t>(level) >> (8 - layout.bits);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Room for the widest case, four inks and alpha.
      std::uint32_t value[5] = {};
      QRgb rgb = 0;
      switch (layout.photometric) {
        case PHOTOMETRIC_RGB:
          for (int c = 0; c < 3; ++c) value[c] = stored(levelAt(x, y, c), x, y, c);
          rgb = qRgb(levelAt(x, y, 0), levelAt(x, y, 1), levelAt(x, y, 2));
          break;
        case PHOTOMETRIC_YCBCR: {  // Smooth, for JPEG; without it, in the full range of JPEG's YCbCr.
          // None of the three leaves 0 to 255 in a picture of 37 x 21: red ends at 216, green at
          // 240 and blue at 147. A larger picture would need smaller steps.
          const double r = x * 6, g = y * 12, b = 255 - x * 3, luma = 0.299 * r + 0.587 * g + 0.114 * b;
          const double ycc[] = {luma, 128 + (b - luma) / 1.772, 128 + (r - luma) / 1.402};
          // With JPEG the values stay RGB, because writeTiff() has the codec convert them.
          // Otherwise the first pixel, 0, 0, 255, has a luma of 29.07 and gets Y 29 and Cr 107,
          // while its Cb comes to 255.5, which can round to 256 and needs the clamp.
          for (int c = 0; c < 3; ++c) {
            value[c] = layout.compression == COMPRESSION_JPEG
                           ? static_cast<std::uint32_t>(std::array{r, g, b}[c])
                           : static_cast<std::uint32_t>(std::clamp(std::lround(ycc[c]), 0L, 255L));
          }
          rgb = qRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
          break;
        }
        case PHOTOMETRIC_MINISBLACK:
        case PHOTOMETRIC_MINISWHITE: {
          // JPEG gets a smooth ramp that ends at 188, which it keeps closely. One bit gets black
          // and white alone, as a level in between would be stored as one of the two and not match
          // the colour expected.
          const int grey = layout.compression == COMPRESSION_JPEG ? x * 3 + y * 4
                           : layout.bits == 1                     ? ((x + y) % 3 == 0 ? 0 : 255)
                                                                  : levelAt(x, y, 0);
          value[0] = stored(grey, x, y, 0);
          // Inverted after the conversion to the stored depth, so it holds at each depth: grey 50
          // is stored as 205 in 8 bits, and white as 0 in 1 bit.
          if (layout.photometric == PHOTOMETRIC_MINISWHITE) value[0] = most - value[0];
          rgb = qRgb(grey, grey, grey);
          break;
        }
        case PHOTOMETRIC_PALETTE:
          // The index itself is stored, without stored(), so a palette layout has to keep 8 bits.
          // The indexes run from 0 to 96 here.
          value[0] = static_cast<std::uint32_t>(x + 3 * y) % 256;
          // The same formula fills the palette at the end of this function; the two have to change
          // together.
          rgb = qRgb(value[0], 255 - value[0], value[0] * 7 % 256);
          break;
        case PHOTOMETRIC_SEPARATED: {
          int ink[4];
          // Black ink stays below 128, so at least half of the light is left and errors in the
          // other inks remain visible.
          for (int c = 0; c < 4; ++c) ink[c] = c < 3 ? levelAt(x, y, c) : x * y % 128;
          for (int c = 0; c < 4; ++c) value[c] = stored(ink[c], x, y, c);
          const auto level = [&](int c) {
            // What one ink and the black let through, multiplied: an ink of 55 with a black of 100
            // gives 200 * 155 / 255, about 121.6, so 122.
            return static_cast<int>(std::lround((255 - ink[c]) * (255 - ink[3]) / 255.0));
          };
          rgb = qRgb(level(0), level(1), level(2));
          break;
        }
        default: {  // CIELab: L from 0 to 100, a and b signed, or offset by 128 in the ICC form.
          // Runs of three pixels, moved on by one colour in each row, so that all the colours
          // occur in every row.
          const LabColour& lab = lab_colours[(x / 3 + y) % std::size(lab_colours)];
          // L fills the whole range of the sample, while a and b count in units, or in 256ths of
          // one in 16 bits.
          const double scale = layout.bits == 16 ? 256 : 1, offset = layout.photometric == PHOTOMETRIC_ICCLAB ? 128 : 0;
          value[0] = static_cast<std::uint32_t>(std::lround(lab.l * most / 100));
          for (int c = 1; c < 3; ++c) {
            const long signedValue = std::lround(((c == 1 ? lab.a : lab.b) + offset) * scale);
            // The mask leaves the two's complement in the width of the sample. An a of -79.29 in 8
            // bits rounds to -79 and is stored as 177; in the ICC form it is 48.71 and is stored
            // as 49.
            value[c] = static_cast<std::uint32_t>(signedValue) & most;
          }
          rgb = layout.bits == 8 ? lab.rgbIn8Bits : lab.rgb;
        }
      }
      // Plain alpha may be 0, as it is at the first pixel, and the colours there must come back
      // all the same. Alpha goes in after the colours, at the index that equals their number.
      if (layout.alpha) {
        // Premultiplied, alpha of a half or more, so that dividing by it loses less than a level.
        value[colours] = stored(layout.premultiplied ? 128 + (x * 19 + y * 3) % 128 : (x * 19 + y * 3) % 256, x, y, 4);
        // Multiplies what is stored, not the expected colour. With an alpha of 128, a 200 is
        // stored as 100, and dividing gives 199.2, which is within a level.
        for (int c = 0; c < colours && layout.premultiplied; ++c) {
          value[c] = static_cast<std::uint32_t>(std::lround(value[c] * (value[colours] / static_cast<double>(most))));
        }
      }
      // Only the channels in use are taken from the array, which keeps the values interleaved
      // without gaps, as block() indexes them.
      samples.values.insert(samples.values.end(), value, value + samples.channels);
      samples.colours.setPixel(x, y, rgb);
    }
  }
  if (layout.photometric == PHOTOMETRIC_PALETTE) {
    for (int c = 0; c < 3; ++c) {
      for (int i = 0; i < 256; ++i) {
        // A shift of 16, 8 or 0 picks red, green or blue, and the factor 257 spreads 8 bits over
        // 16, so that 255 becomes 65535.
        samples.palette.push_back(
            static_cast<std::uint16_t>((qRgb(i, 255 - i, i * 7 % 256) >> (16 - 8 * c) & 0xff) * 257));
      }
    }
  }
  return samples;
}

/// One strip or tile of one plane, or of all channels, as TIFF packs it: each row from a byte on, 16 and 32 bits in
/// the order of the machine, fewer from the highest bit on.
std::vector<unsigned char> block(const Layout& layout, const Samples& samples, int plane, QRect area, QSize size) {
  // A block of a planar file holds one channel; the argument plane is of no account otherwise.
  const int perPixel = layout.planar ? 1 : samples.channels;
  // Rounded up to whole bytes: 37 pixels of 1 bit take 5 bytes with 3 bits unused, and 37 of three
  // 8-bit channels take 111.
  const std::size_t rowBytes = (static_cast<std::size_t>(size.width()) * perPixel * layout.bits + 7) / 8;
  // All zeros at first, which the packing of 8 bits and fewer relies on, as it sets bits and never
  // clears any.
  std::vector<unsigned char> bytes(rowBytes * size.height());
  for (int y = 0; y < size.height(); ++y) {
    unsigned char* const row = bytes.data() + y * rowBytes;
    int bit = 0;
    for (int x = 0; x < size.width(); ++x) {
      for (int c = 0; c < perPixel; ++c, bit += layout.bits) {
        // Beyond the picture, the pixels at its edge, which JPEG compresses best.
        const int pixelX = area.x() + std::min(x, area.width() - 1), pixelY = area.y() + std::min(y, area.height() - 1);
        // In the samples of the whole picture, whatever the block. In the last column of tiles the
        // area is 5 wide, so from x = 5 on each position reads pixel 36 again.
        const std::size_t at = (static_cast<std::size_t>(pixelY) * width + pixelX) * samples.channels;
        const std::uint32_t value = samples.values[at + (layout.planar ? plane : c)];
        // In the machine's order even for a big-endian file, since libtiff swaps the bytes itself
        // while it writes.
        if (layout.bits == 16) {
          const auto value16 = static_cast<std::uint16_t>(value);
          std::memcpy(row + bit / 8, &value16, 2);
        } else if (layout.bits == 32) {
          std::memcpy(row + bit / 8, &value, 4);
        } else {
          // Also the way of 8-bit samples. For 1 bit, pixel 9 goes to byte 1 as the bit 0x40, the
          // second from the top.
          for (int b = 0; b < layout.bits; ++b) {
            if (value >> (layout.bits - 1 - b) & 1) row[(bit + b) / 8] |= 0x80 >> ((bit + b) % 8);
          }
        }
      }
    }
  }
  return bytes;
}

/// Written by libtiff, strips of 4 rows (16 for JPEG) or tiles of 16 x 16 pixels.
void writeTiff(const std::string& path, const Layout& layout, const Samples& samples,
               const char* description = nullptr) {
  // Gives "wl", "wb" or "w8l": the 8 asks for a BigTIFF, and the letter fixes the byte order
  // whatever machine runs the test.
  const std::string mode = std::string("w") + (layout.big ? "8" : "") + (layout.bigEndian ? "b" : "l");
  // The file is whole once this goes out of scope, as TIFFClose writes what is pending along with
  // the directory. Callers can read the path as soon as the function has returned.
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), mode.c_str()), &TIFFClose);
  // A fatal assertion leaves this function and not the test that called it, which then runs on
  // with a file that is absent or incomplete.
  ASSERT_TRUE(tiff);
  TIFF* const t = tiff.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, layout.bits);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples.channels);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, layout.photometric);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, layout.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  // Comes before the JPEG settings below, which are tags of the codec and unknown to libtiff until
  // the codec is chosen.
  ASSERT_TRUE(TIFFSetField(t, TIFFTAG_COMPRESSION, layout.compression));
  TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, layout.format);
  if (description) TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, description);
  if (layout.alpha) {
    // A fourth sample of RGB has no meaning until ExtraSamples gives it one, and this value alone
    // tells a reader whether to divide the colours by alpha.
    const std::uint16_t extra = layout.premultiplied ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (!samples.palette.empty()) {
    const std::uint16_t* const map = samples.palette.data();
    // libtiff takes 2 to the power of BitsPerSample values from each pointer, so the depth has to
    // be set before this, and to 8.
    TIFFSetField(t, TIFFTAG_COLORMAP, map, map + 256, map + 512);
  }
  if (layout.compression == COMPRESSION_JPEG) {
    TIFFSetField(t, TIFFTAG_JPEGQUALITY, 95);
    // The codec then takes RGB rows and converts them to YCbCr itself, which is what samplesOf()
    // prepares for JPEG.
    if (layout.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  } else if (layout.photometric == PHOTOMETRIC_YCBCR) {
    // Without this the subsampling defaults to 2 by 2, and libtiff would expect blocks of four
    // lumas with a shared Cb and Cr in place of full pixels.
    TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
  }
  // Tile sides must be multiples of 16 in TIFF. JPEG strips need 16 rows because chroma at half
  // the height makes the codec work in units of 16 rows.
  const QSize size = layout.tiled ? QSize(16, 16) : QSize(width, layout.compression == COMPRESSION_JPEG ? 16 : 4);
  if (layout.tiled) {
    TIFFSetField(t, TIFFTAG_TILEWIDTH, size.width());
    TIFFSetField(t, TIFFTAG_TILELENGTH, size.height());
  } else {
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, size.height());
  }
  // Planes are written one after another, each with the full set of strips or tiles; interleaved
  // files make one pass.
  for (int plane = 0; plane < (layout.planar ? samples.channels : 1); ++plane) {
    for (int y = 0; y < height; y += size.height()) {
      for (int x = 0; x < width; x += size.width()) {
        // Cut to the picture: the tile at 32, 16 has an area of 5 x 5 but is still packed at its
        // full size.
        const QRect area = QRect(x, y, size.width(), size.height()) & QRect(0, 0, width, height);
        // A tile is passed at full size even at the edge, while the last strip is passed with just
        // the rows left to it, here 1 of 4, or 5 of 16 for JPEG.
        std::vector<unsigned char> bytes =
            block(layout, samples, plane, area, layout.tiled ? size : QSize(width, area.height()));
        const auto s = static_cast<std::uint16_t>(plane);
        // The plane counts towards the number of the strip or tile in planar files; in the others
        // it is 0.
        const tmsize_t written =
            layout.tiled ? TIFFWriteEncodedTile(t, TIFFComputeTile(t, x, y, 0, s), bytes.data(), std::ssize(bytes))
                         : TIFFWriteEncodedStrip(t, TIFFComputeStrip(t, y, s), bytes.data(), std::ssize(bytes));
        ASSERT_EQ(written, std::ssize(bytes));
      }
    }
  }
}

/// The largest difference of a channel, in levels of 255.
int largestDifference(const QImage& a, const QImage& b) {
  // Loops over the size of the first picture, so the second must be at least as large. Alpha is
  // not compared, and an empty first picture gives 0.
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max(
          {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// Each row is a file that the next test writes and loads. A new one needs a combination that
// samplesOf() can fill: palettes and JPEG with 8 bits, 32 bits with floats.
const Layout layouts[] = {
    {.name = "rgb"},
    {.name = "rgb 16", .bits = 16},
    {.name = "planar", .planar = true},
    {.name = "planar 16", .bits = 16, .planar = true},
    {.name = "tiled", .tiled = true},
    {.name = "tiled 16", .bits = 16, .tiled = true},
    {.name = "tiled planar 16", .bits = 16, .planar = true, .tiled = true},
    {.name = "alpha", .alpha = true},
    {.name = "alpha 16", .bits = 16, .alpha = true},
    {.name = "planar alpha", .planar = true, .alpha = true},
    {.name = "planar alpha 16", .bits = 16, .planar = true, .alpha = true},
    {.name = "tiled planar alpha 16", .bits = 16, .planar = true, .tiled = true, .alpha = true},
    {.name = "premultiplied", .alpha = true, .premultiplied = true},
    {.name = "premultiplied planar 16", .bits = 16, .planar = true, .alpha = true, .premultiplied = true},
    {.name = "big-endian planar 16", .bits = 16, .planar = true, .bigEndian = true},
    {.name = "floats", .bits = 32, .format = SAMPLEFORMAT_IEEEFP},
    {.name = "half floats planar", .bits = 16, .planar = true, .format = SAMPLEFORMAT_IEEEFP},
    {.name = "deflated planar 16", .bits = 16, .planar = true, .compression = COMPRESSION_ADOBE_DEFLATE},
    {.name = "grey", .photometric = PHOTOMETRIC_MINISBLACK},
    {.name = "grey 16", .photometric = PHOTOMETRIC_MINISBLACK, .bits = 16},
    {.name = "grey alpha 16", .photometric = PHOTOMETRIC_MINISBLACK, .bits = 16, .planar = true, .alpha = true},
    {.name = "white is 0", .photometric = PHOTOMETRIC_MINISWHITE},
    {.name = "white is 0 16", .photometric = PHOTOMETRIC_MINISWHITE, .bits = 16, .tiled = true},
    {.name = "bilevel", .photometric = PHOTOMETRIC_MINISWHITE, .bits = 1},
    {.name = "palette", .photometric = PHOTOMETRIC_PALETTE},
    {.name = "cmyk", .photometric = PHOTOMETRIC_SEPARATED},
    {.name = "cmyk planar 16", .photometric = PHOTOMETRIC_SEPARATED, .bits = 16, .planar = true},
    {.name = "lab", .photometric = PHOTOMETRIC_CIELAB},
    {.name = "lab 16", .photometric = PHOTOMETRIC_CIELAB, .bits = 16},
    {.name = "lab planar alpha 16", .photometric = PHOTOMETRIC_CIELAB, .bits = 16, .planar = true, .alpha = true},
    {.name = "icc lab", .photometric = PHOTOMETRIC_ICCLAB},
    {.name = "icc lab 16", .photometric = PHOTOMETRIC_ICCLAB, .bits = 16},
    {.name = "ycbcr", .photometric = PHOTOMETRIC_YCBCR},
    {.name = "jpeg", .photometric = PHOTOMETRIC_YCBCR, .compression = COMPRESSION_JPEG},
    {.name = "jpeg tiled", .photometric = PHOTOMETRIC_YCBCR, .tiled = true, .compression = COMPRESSION_JPEG},
    {.name = "jpeg grey", .photometric = PHOTOMETRIC_MINISBLACK, .compression = COMPRESSION_JPEG},
};

}  // namespace

TEST_F(DocumentManagerTest, EveryLayoutOfATiffFileDecodesToItsColours) {
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const Samples samples = samplesOf(layout);
    const std::string path = folder_ + layout.name + ".tif";
    writeTiff(path, layout, samples);
    // Goes on to the next layout, so that one run names all the layouts that fail.
    if (!document_.loadImage(path)) {
      ADD_FAILURE() << document_.lastError();
      continue;
    }
    // Needed before the comparison, which reads the expected picture at the coordinates of the
    // loaded one.
    ASSERT_EQ(document_.image().size(), samples.colours.size());
    EXPECT_THAT(document_.refusal(), testing::Not(HasSubstr("damaged or missing")));  // No codec warned of any.
    // JPEG loses a little everywhere and more at single pixels, so the mean is bounded. The other
    // codecs lose nothing, and the one level allowed is for rounding in the conversion of depth or
    // colour.
    if (layout.compression == COMPRESSION_JPEG) {
      EXPECT_LT(meanDifference(document_.image(), samples.colours), 1.5);
    } else {
      EXPECT_LE(largestDifference(document_.image(), samples.colours), 1);
    }
  }
}

TEST_F(DocumentManagerTest, ATiffWhosePixelsCannotBeDecodedRightIsRefusedAtLoad) {
  // Each kind of sample named as TIFF names it: in a file of 4 x 2 pixels, each sample 0.
  const std::pair<std::uint16_t, const char*> kinds[] = {
      {SAMPLEFORMAT_INT, "16-bit signed integer"},
      {SAMPLEFORMAT_COMPLEXINT, "16-bit complex integer"},
      {SAMPLEFORMAT_COMPLEXIEEEFP, "64-bit complex floating-point"},
      {SAMPLEFORMAT_IEEEFP, "64-bit floating-point"},
  };
  // The words of the kind serve three ends: they give the number of bits, name the file and stand
  // in the expected message.
  for (const auto& [format, kind] : kinds) {
    SCOPED_TRACE(kind);
    const int bits = std::string_view(kind).starts_with("64") ? 64 : 16;
    const std::string path = folder_ + kind + ".tif";
    {
      // Closed at the end of this inner block, before the load, because the directory is written
      // on closing.
      const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), &TIFFClose);
      TIFF* const t = tiff.get();
      TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4);
      TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2);
      TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits);
      TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
      TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, format);
      // 64 bytes for 64-bit samples and 16 for 16-bit ones, all in strip 0: without RowsPerStrip,
      // libtiff puts the whole picture into one strip.
      std::vector<unsigned char> zeros(4 * 2 * bits / 8);
      ASSERT_EQ(TIFFWriteEncodedStrip(t, 0, zeros.data(), std::ssize(zeros)), std::ssize(zeros));
    }
    EXPECT_FALSE(document_.loadImage(path));
    EXPECT_EQ(document_.lastError(),
              "The TIFF file holds its pixels as " + std::string(kind) + " samples, which cannot be decoded.");
  }

  // Strips that run past the end of the file, and a tile of 12 GB, are refused before memory is taken for them.
  const auto write = [&](const std::string& name, int size, int tile) {
    // Makes a square picture of 16-bit RGB with a single strip, or with tiles of the given side
    // where that is not 0.
    const std::string path = folder_ + name;
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), &TIFFClose);
    TIFF* const t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, size);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, size);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    if (tile) {
      TIFFSetField(t, TIFFTAG_TILEWIDTH, tile);
      TIFFSetField(t, TIFFTAG_TILELENGTH, tile);
    } else {
      TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, size);
    }
    // A raw write goes past the codec, so the file holds just these two bytes, the header of a
    // Deflate stream, while its directory states the full size.
    EXPECT_EQ(tile ? TIFFWriteRawTile(t, 0, const_cast<char*>("x\x9c"), 2)
                   : TIFFWriteRawStrip(t, 0, const_cast<char*>("x\x9c"), 2),
              2);
    return path;
  };
  std::string bytes = bytesOf(write("past the end.tif", 16000, 0));
  const std::string byteCount("\x17\x01\x04\0\x01\0\0\0\x02\0\0\0", 12);  // StripByteCounts: one LONG, 2
  // The length of 12 is given to the string above because its zeros would otherwise end it.
  // Failing to find the entry must stop the test, or the next line would patch at a wrong place.
  ASSERT_NE(bytes.find(byteCount), std::string::npos);
  // The value is at byte 8 of an entry, behind tag, type and count. 2 becomes 2,147,483,647, far
  // beyond the end of this file.
  bytes.replace(bytes.find(byteCount) + 8, 4, "\xff\xff\xff\x7f");
  EXPECT_FALSE(document_.loadImage(file("past the end.tif", bytes)));
  EXPECT_EQ(document_.lastError(), "The file is damaged: its pixels run past its end.");
  // One tile of 65,536 pixels a side covers the 37 x 37 pixels, so the tile's size and not the
  // picture's would decide the memory taken.
  EXPECT_FALSE(document_.loadImage(write("large tile.tif", 37, 65536)));
  EXPECT_EQ(document_.lastError(), "The file is damaged: its tiles are far larger than the picture.");
}

TEST_F(DocumentManagerTest, ATiffWhosePixelsAreNotAllThereIsRefusedWithoutTakingMemoryForThem) {
  // A large picture whose first strip or tile holds a few bytes and the rest none: decoded, gigabytes.
  struct Case {
    const char* name;
    // Width and height alike. At 16,384, with three samples of 16 bits, the decoded picture would
    // take about 1.6 GB.
    int size;
    std::uint16_t photometric;
    int samples, bits;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    std::uint16_t compression = COMPRESSION_ADOBE_DEFLATE;
    // The side of a tile, or 0 for one strip that holds all rows.
    int tile = 0;
    std::string data = std::string("x\x9c\x03\x00", 4);  ///< The start of a Deflate stream.
  };
  const Case cases[] = {
      {"one deflated strip", 16384, PHOTOMETRIC_RGB, 3, 16},
      {"deflated tiles of floats", 16384, PHOTOMETRIC_RGB, 8, 32, SAMPLEFORMAT_IEEEFP, COMPRESSION_ADOBE_DEFLATE, 4096},
      {"ycbcr without pixels", 16384, PHOTOMETRIC_YCBCR, 3, 8},
      {"small ycbcr without pixels", 4096, PHOTOMETRIC_YCBCR, 3, 8},
      {"packed bits", 4096, PHOTOMETRIC_MINISBLACK, 1, 8, SAMPLEFORMAT_UINT, COMPRESSION_PACKBITS, 0, "\x81\x00"},
      {"lzw", 4096, PHOTOMETRIC_MINISBLACK, 1, 8, SAMPLEFORMAT_UINT, COMPRESSION_LZW, 0, "\x80\x00\x20\x00"},
      {"uncompressed tiles", 64, PHOTOMETRIC_RGB, 3, 8, SAMPLEFORMAT_UINT, COMPRESSION_NONE, 16,
       std::string(16 * 16 * 3, '\x7f')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + c.name + ".tif";
    {
      const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), &TIFFClose);
      TIFF* const t = tiff.get();
      TIFFSetField(t, TIFFTAG_IMAGEWIDTH, c.size);
      TIFFSetField(t, TIFFTAG_IMAGELENGTH, c.size);
      TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, c.bits);
      TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, c.samples);
      TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, c.format);
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, c.photometric);
      TIFFSetField(t, TIFFTAG_COMPRESSION, c.compression);
      // One strip for the whole picture, or tiles of which only the first is written. With a size
      // of 64 and a side of 16 there are 16 tiles, and 15 of them stay empty.
      if (c.tile) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, c.tile);
        TIFFSetField(t, TIFFTAG_TILELENGTH, c.tile);
      } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, c.size);
      }
      if (!c.data.empty()) {
        char* const data = const_cast<char*>(c.data.data());
        // Written raw, so that the codec does not pad the data out to a full strip or tile.
        ASSERT_EQ(c.tile ? TIFFWriteRawTile(t, 0, data, std::ssize(c.data))
                         : TIFFWriteRawStrip(t, 0, data, std::ssize(c.data)),
                  std::ssize(c.data));
      } else {
        ASSERT_TRUE(TIFFWriteCheck(t, 0, "") && TIFFWriteDirectory(t));
      }
    }
    // Makes sure that the file did stay small. If libtiff had filled in the missing data, a
    // refusal would no longer prove anything.
    ASSERT_LT(bytesOf(path).size(), 2000u);
    // Taken right before the load, so that the difference below leaves out what earlier tests had
    // reached.
    const long before = peakMegabytes();
    EXPECT_FALSE(document_.loadImage(path));
    EXPECT_EQ(document_.lastError(), "The file is incomplete.");
    // The right message is not enough: a reader that takes the memory first and then finds the
    // data short gives the same refusal and fails here.
    EXPECT_LT(peakMegabytes() - before, 64);
  }
}

TEST_F(DocumentManagerTest, ATiffWhoseStripsShareTheirBytesIsRefusedWithoutTakingMemoryForThem) {
  // 4,096 strips of a row of 16,384 pixels, each stated to be the same 64 bytes: each could hold its row, but the file
  // of 33 KB cannot hold the 201 MB that they decode to.
  constexpr std::uint32_t width = 16384, rows = 4096, shared = 8, size = 64, offsets = shared + size,
                          counts = offsets + 4 * rows, bits = counts + 4 * rows, directory = bits + 6;
  // Low byte first, to match the little-endian header, whatever the order of the machine.
  const auto u16 = [](std::uint16_t value) { return std::string{char(value & 0xff), char(value >> 8)}; };
  const auto u32 = [&](std::uint32_t value) { return u16(value & 0xffff) + u16(value >> 16); };
  // One directory entry of 12 bytes. A single SHORT fills the first two of the four bytes for the
  // value; otherwise they hold a LONG, or the offset of values that do not fit, such as the three
  // bit depths.
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    return u16(tag) + u16(type) + u32(count) + (type == TIFF_SHORT && count == 1 ? u16(value) + u16(0) : u32(value));
  };
  // The parts must follow in the order that the constants add up: header at 0, shared strip at 8,
  // offsets at 72, byte counts at 16,456, bit depths at 32,840 and directory at 32,846. With its
  // nine entries the file ends at 32,960 bytes.
  std::string bytes = std::string("II*\0", 4) + u32(directory) + std::string("x\x9c", 2) + std::string(size - 2, '\0');
  // Every strip states the same place and, in the next loop, the same length. Deflate packs about
  // 1032 to 1 at best, so 64 bytes could yield 66,048, enough for a row of 49,152, and no strip
  // looks too short by itself.
  for (std::uint32_t i = 0; i < rows; ++i) bytes += u32(shared);
  for (std::uint32_t i = 0; i < rows; ++i) bytes += u32(size);
  // Three depths of 8 bits, then the directory's count of nine entries. An entry added below has
  // to raise that count, and entries stand in ascending order of their tags.
  bytes += u16(8) + u16(8) + u16(8) + u16(9);
  bytes += entry(TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, width) + entry(TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, rows) +
           entry(TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 3, bits) +
           entry(TIFFTAG_COMPRESSION, TIFF_SHORT, 1, COMPRESSION_ADOBE_DEFLATE) +
           entry(TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, PHOTOMETRIC_RGB) +
           entry(TIFFTAG_STRIPOFFSETS, TIFF_LONG, rows, offsets) + entry(TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1, 3) +
           entry(TIFFTAG_ROWSPERSTRIP, TIFF_LONG, 1, 1) + entry(TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, rows, counts) +
           u32(0);
  const std::string path = file("shared.tif", bytes);
  {
    // Checks with libtiff that the file made by hand is read as intended, down to its last strip,
    // so that the refusal below is for the shared bytes and not for a mistake in the directory.
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "r"), &TIFFClose);
    ASSERT_TRUE(tiff);
    ASSERT_EQ(TIFFNumberOfStrips(tiff.get()), rows);
    ASSERT_EQ(TIFFGetStrileOffset(tiff.get(), rows - 1), shared);
  }
  const long before = peakMegabytes();
  EXPECT_FALSE(document_.loadImage(path));
  // Strips that are each plausible have to be judged together: even at Deflate's limit, 33 KB give
  // about 34 MB, not 201.
  EXPECT_EQ(document_.lastError(), "The file is incomplete.");
  EXPECT_LT(peakMegabytes() - before, 64);
}

TEST_F(DocumentManagerTest, ATiffWithADamagedStripIsRefusedRatherThanMadeUp) {
  for (const std::uint16_t photometric : {PHOTOMETRIC_RGB, PHOTOMETRIC_YCBCR}) {
    SCOPED_TRACE(photometric);
    const Layout layout{.name = "deflated", .photometric = photometric, .compression = COMPRESSION_ADOBE_DEFLATE};
    const std::string path = folder_ + "deflated.tif";
    // Strips of 4 rows make six of them, so the damaged one, with rows 8 to 11, has sound strips
    // on both sides.
    writeTiff(path, layout, samplesOf(layout));
    std::string bytes = bytesOf(path);
    {
      const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "r"), &TIFFClose);
      // Behind the stream's header of the third strip, a block of a type that Deflate does not have.
      const auto at = static_cast<std::size_t>(TIFFGetStrileOffset(tiff.get(), 2));
      // The four bytes replaced start behind the 2-byte header of the stream, so a strip of more
      // than 6 bytes keeps the change within itself.
      ASSERT_GT(TIFFGetStrileByteCount(tiff.get(), 2), 6u);
      // The first three bits of a block are its end flag and its type of two bits. All ones give
      // type 3, which Deflate reserves, so decoding fails at once.
      bytes.replace(at + 2, 4, "\xff\xff\xff\xff");
    }
    EXPECT_FALSE(document_.loadImage(file("deflated.tif", bytes)));
    EXPECT_EQ(document_.lastError(), "The file is damaged: its pixels cannot be decoded.");
  }
}

namespace {

/// Where the entry of the tag stands in the first directory of a classic little-endian TIFF file; 0 where it has none.
std::size_t entryOf(const std::string& tiff, std::uint16_t tag) {
  // Bytes 4 to 7 of a classic header hold the offset of the first directory. The string must hold
  // a whole file, as offsets are not checked against its length.
  const auto directory = qFromLittleEndian<std::uint32_t>(&tiff[4]);
  const auto entries = qFromLittleEndian<std::uint16_t>(&tiff[directory]);
  // Entries of 12 bytes follow the count of 2 bytes: with a directory at 1000, the third entry
  // stands at 1002 + 24 = 1026.
  for (std::size_t at = directory + 2; at < directory + 2 + 12u * entries; at += 12) {
    if (qFromLittleEndian<std::uint16_t>(&tiff[at]) == tag) return at;
  }
  // No entry can stand at 0, where the header is, so callers can test for it.
  return 0;
}

}  // namespace

TEST_F(DocumentManagerTest, ATiffThatLibtiffWarnsOfIsNotWrittenOverUnlessTheWarningTellsOfNoDamage) {
  struct Case {
    const char* name;
    Layout layout;
    std::function<void(std::string&)> change;  ///< A few bytes of the file as libtiff wrote it.
    std::string damage;                        ///< In the refusal; none where the file is sound.
    // How the refusal describes the damage, while the field before this one is the detail taken
    // from the warning.
    std::string_view of = "Part of the picture is damaged or missing";
  };
  // Makes a change that lowers the count of a tag's entry and leaves its values alone. The six
  // strips or tiles become 5, and the 768 values of the colour map 765.
  const auto count = [](std::uint16_t tag, std::uint32_t values) {
    // Captured by copy, since the change is called long after count() has returned.
    return [=](std::string& tiff) {
      const std::size_t at = entryOf(tiff, tag);
      ASSERT_NE(at, 0u);
      // The count is the second field, at byte 4 of the entry. Checked to be larger, so that the
      // change does take values away.
      ASSERT_GT(qFromLittleEndian<std::uint32_t>(&tiff[at + 4]), values);
      qToLittleEndian(values, &tiff[at + 4]);
    };
  };
  // Finds the entry of ImageDescription and hands its place to the change, so the cases below deal
  // with single fields of it.
  const auto description = [](const std::function<void(std::string&, std::size_t)>& change) {
    return [=](std::string& tiff) {
      const std::size_t at = entryOf(tiff, TIFFTAG_IMAGEDESCRIPTION);
      ASSERT_NE(at, 0u);
      change(tiff, at);
    };
  };
  const Case cases[] = {
      // libtiff reads the missing strips and tiles from the header, and the indexes as grey.
      {"strip offsets", {.name = "rgb"}, count(TIFFTAG_STRIPOFFSETS, 5), "Incorrect count for \"StripOffsets\""},
      {"tile offsets",
       {.name = "tiled", .tiled = true},
       count(TIFFTAG_TILEOFFSETS, 5),
       "Incorrect count for \"TileOffsets\""},
      {"colour map",
       {.name = "palette", .photometric = PHOTOMETRIC_PALETTE},
       count(TIFFTAG_COLORMAP, 765),
       "Incorrect count for \"ColorMap\""},
      // The first table of JPEGTables made zeros, which a JPEG file is refused for.
      {"jpeg tables",
       {.name = "jpeg", .photometric = PHOTOMETRIC_YCBCR, .compression = COMPRESSION_JPEG},
       [](std::string& tiff) {
         // Two bytes of marker, two of length and one of precision and number stand before the 64
         // values of a table, hence the 5 below.
         const std::size_t tables = tiff.find("\xff\xdb");  // The strips hold none of their own.
         ASSERT_NE(tables, std::string::npos);
         // As many bytes go in as come out, so the offsets in the file still hold.
         tiff.replace(tables + 5, 64, std::string(64, '\0'));
       },
       "quantization table 0 holds a zero"},
      // libtiff leaves out a value that it cannot read as its tag's, and Exiv2 reads it otherwise.
      {"text of another type",
       {.name = "rgb"},
       description([](std::string& tiff, std::size_t at) {
         // The text has 17 characters and a null byte, so the 18 bytes divide evenly into SHORTs.
         qToLittleEndian<std::uint16_t>(TIFF_SHORT, &tiff[at + 2]);  // 9 SHORTs in the same 18 bytes.
         qToLittleEndian<std::uint32_t>(9, &tiff[at + 4]);
       }),
       "Incorrect value for \"ImageDescription\"; tag ignored",
       "The file's metadata is damaged"},
      // What libtiff says of tags that it does not know, or of a text without its end, in a file that it, ImageMagick
      // and ExifTool read alike.
      {"private tag",
       {.name = "rgb"},
       description([](std::string& tiff, std::size_t at) {
         // The entry keeps its place, type and text; only its tag is another.
         qToLittleEndian<std::uint16_t>(0xfde8, &tiff[at]);  // Unknown to libtiff, and out of order.
       }),
       ""},
      {"text without its end",
       {.name = "rgb"},
       description([](std::string& tiff, std::size_t at) {
         // 18 bytes do not fit into an entry, so the field at byte 8 is the offset of the text,
         // and its null byte is the one at index 17.
         tiff[qFromLittleEndian<std::uint32_t>(&tiff[at + 8]) + 17] = '.';  // In place of the null byte.
       }),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + c.name + ".tif";
    writeTiff(path, c.layout, samplesOf(c.layout), "A harbour at dawn");
    // The control: the unchanged file has to pass, or a refusal further down could have another
    // cause than the change.
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();  // Whole, it raises no word of damage.
    // Written again because the save has just put a file of its own at this path, whose entries
    // may stand elsewhere.
    writeTiff(path, c.layout, samplesOf(c.layout), "A harbour at dawn");
    std::string bytes = bytesOf(path);
    c.change(bytes);
    file(c.name + std::string(".tif"), bytes);
    // Damage of this kind does not fail the load; what it forbids is writing over the original.
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    if (c.damage.empty()) {
      // A warning that tells of no damage must not block the save, and the pixels in the file have
      // to survive it.
      ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
      EXPECT_LE(largestDifference(storedPixels(path), samplesOf(c.layout).colours), 1);
      continue;
    }
    EXPECT_THAT(document_.refusal(), HasSubstr(std::string(c.of)));
    expectRefusal(path, c.damage);
  }
}

TEST_F(DocumentManagerTest, AnOldStyleJpegTiffWhoseJpegFileHoldsAQuantizationTableOfZerosIsNotWrittenOver) {
  // A JPEG file of 4:2:0 in one strip, which JPEGInterchangeFormat locates, as writers of the old style stored it.
  QBuffer encoded;
  // The picture is 48 x 32, as the width and length in the directory below have to state.
  ASSERT_TRUE(quarters().save(&encoded, "JPG"));
  const std::string jpeg = encoded.data().toStdString();
  const auto u16 = [](std::uint16_t value) { return std::string{char(value & 0xff), char(value >> 8)}; };
  const auto u32 = [&](std::uint32_t value) { return u16(value & 0xffff) + u16(value >> 16); };
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, const std::string& value) {
    // Values of up to four bytes, filled with zeros at the end, as a SHORT stands in the first
    // bytes of the field.
    return u16(tag) + u16(type) + u32(count) + value + std::string(4 - value.size(), '\0');
  };
  // The JPEG starts at 8 and is filled to an even length, because TIFF places values at even
  // offsets. A JPEG of 1,001 bytes puts the depths at 1,010 and the directory at 1,016.
  const auto size = static_cast<std::uint32_t>(jpeg.size()), depths = 8 + size + size % 2, directory = depths + 6;
  // Twelve entries in ascending order of their tags. The strip and JPEGInterchangeFormat both
  // state offset 8 and the full size, so they name the same bytes.
  const std::string oldStyle =
      std::string("II*\0", 4) + u32(directory) + jpeg + std::string(size % 2, '\0') + u16(8) + u16(8) + u16(8) +
      u16(12) + entry(TIFFTAG_IMAGEWIDTH, TIFF_SHORT, 1, u16(48)) + entry(TIFFTAG_IMAGELENGTH, TIFF_SHORT, 1, u16(32)) +
      entry(TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 3, u32(depths)) +
      entry(TIFFTAG_COMPRESSION, TIFF_SHORT, 1, u16(COMPRESSION_OJPEG)) +
      entry(TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, u16(PHOTOMETRIC_YCBCR)) +
      entry(TIFFTAG_STRIPOFFSETS, TIFF_LONG, 1, u32(8)) + entry(TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1, u16(3)) +
      entry(TIFFTAG_ROWSPERSTRIP, TIFF_SHORT, 1, u16(32)) + entry(TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 1, u32(size)) +
      entry(TIFFTAG_JPEGIFOFFSET, TIFF_LONG, 1, u32(8)) + entry(TIFFTAG_JPEGIFBYTECOUNT, TIFF_LONG, 1, u32(size)) +
      entry(TIFFTAG_YCBCRSUBSAMPLING, TIFF_SHORT, 2, u16(2) + u16(2)) + u32(0);
  // The sound file loads and saves first, so that the refusal at the end is due to the zeros and
  // not to the old style as such.
  ASSERT_TRUE(document_.loadImage(file("old style.tif", oldStyle))) << document_.lastError();
  EXPECT_LT(meanDifference(document_.image(), quarters()), 1.5);
  ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();

  std::string zeros = oldStyle;
  const std::size_t table = zeros.find("\xff\xdb");
  ASSERT_NE(table, std::string::npos);
  // Replaces the 64 values behind marker, length and table number. The length of the file, and
  // with it each offset, stays the same.
  zeros.replace(table + 5, 64, std::string(64, '\0'));
  const std::string path = file("zeros.tif", zeros);
  // Still decodes, so the damage can show only in the refusal to write over the file.
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  expectRefusal(path, "Part of the picture is damaged or missing (quantization table 0 holds a zero");
}

TEST_F(DocumentManagerTest, APaletteOfEightBitValuesIsReadAsLibtiffReadsIt) {
  // A colour map of which no value reaches 256, as the first writers stored levels of 8 bits.
  const Layout layout{.name = "palette", .photometric = PHOTOMETRIC_PALETTE};
  Samples samples = samplesOf(layout);
  // Undoes the factor 257 of samplesOf(), without a remainder. The largest value becomes 255; a
  // single one of 256 or more would mark the map as one of 16 bits.
  for (std::uint16_t& value : samples.palette) value /= 257;
  const std::string path = folder_ + "8-bit palette.tif";
  writeTiff(path, layout, samples);
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  // Exact, because the map now holds the very levels of the expected picture.
  EXPECT_EQ(document_.image(), samples.colours);
}

TEST_F(DocumentManagerTest, ATiffCompressedInAWayThatCannotBeDecodedIsNotCalledDamaged) {
  // A scheme of a maker's own, and that of the lossless JPEG in raw files, in place of none.
  const std::string compression("\x03\x01\x03\0\x01\0\0\0\x01\0", 10);
  for (const int scheme : {50013, 34892}) {
    SCOPED_TRACE(scheme);
    // Written anew for each scheme, since the search below looks for the entry that states no
    // compression.
    writeTiff(folder_ + "plain.tif", quarters(), COMPRESSION_NONE);
    std::string bytes = bytesOf(folder_ + "plain.tif");
    ASSERT_NE(bytes.find(compression), std::string::npos);
    // Changes the value at byte 8 of the entry and nothing else. The pixels remain plain ones, so
    // the refusal has to come from the number of the scheme.
    qToLittleEndian(static_cast<std::uint16_t>(scheme), &bytes[bytes.find(compression) + 8]);
    EXPECT_FALSE(document_.loadImage(file("private.tif", bytes)));
    EXPECT_EQ(document_.lastError(), "The TIFF file is compressed in a way that Velantor cannot decode (compression " +
                                         std::to_string(scheme) + ").");
  }
  // JPEG strips whose frames are lossless, which libjpeg does not decode.
  writeTiff(folder_ + "jpeg.tif", quarters(), COMPRESSION_JPEG);
  std::string bytes = bytesOf(folder_ + "jpeg.tif");
  // The length of 17 is 8 bytes and 3 for each component. Searching for it along with the marker
  // makes a chance match in the compressed data unlikely.
  const std::string baseline("\xff\xc0\0\x11", 4);  // Of three components.
  ASSERT_NE(bytes.find(baseline), std::string::npos);
  // Each strip has a frame header of its own, and all are changed. The changed bytes no longer
  // match, so searching on from the same place ends.
  for (std::size_t at = bytes.find(baseline); at != std::string::npos; at = bytes.find(baseline, at))
    bytes[at + 1] = '\xc3';
  EXPECT_FALSE(document_.loadImage(file("lossless.tif", bytes)));
  EXPECT_EQ(document_.lastError(),
            "The TIFF file is compressed in a way that Velantor cannot decode (Unsupported JPEG process: SOF type "
            "0xc3).");
}

TEST_F(DocumentManagerTest, AFlatPictureLoadsInEveryCompressionThatPacksItTightest) {
  // Packed as far as each codec goes; a bound on what a byte may decode to that is too tight refuses them.
  const QImage black = flatPicture({1024, 1024}, Qt::black);
  // One megapixel of a single colour, decoding to 3,145,728 bytes of RGB, gives each codec its
  // longest runs.
  for (const int compression :
       {COMPRESSION_NONE, COMPRESSION_PACKBITS, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_JPEG}) {
    SCOPED_TRACE(compression);
    const std::string path = folder_ + std::to_string(compression) + ".tif";
    writeTiff(path, black, compression);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    // Equal to the pixel even for JPEG, which keeps a flat black exactly.
    EXPECT_EQ(document_.image(), black);
  }
  // And PNG at Qt's highest compression, which its writer takes from the lowest quality.
  const std::string path = folder_ + "black.png";
  QImageWriter writer(QString::fromStdString(path), "png");
  writer.setQuality(0);
  ASSERT_TRUE(writer.write(black));
  // At most 3,495 bytes for the 3,145,728 of the pixels. Without this check a writer that packed
  // less tightly would leave the limit untested.
  ASSERT_LT(bytesOf(path).size(), 1024u * 1024 * 3 / 900);  // Packed 900 to 1 at least, near Deflate's limit.
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_EQ(document_.image(), black);
}

TEST_F(DocumentManagerTest, APlanar16BitTiffComesBackAsItsColours) {
  const Layout layout{.name = "planar 16", .bits = 16, .planar = true, .alpha = true};
  const Samples samples = samplesOf(layout);
  const std::string path = folder_ + "planar.tif";
  writeTiff(path, layout, samples);
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  // Looks at the pixels of the saved file rather than those in memory, so both directions are
  // covered.
  EXPECT_LE(largestDifference(storedPixels(path), samples.colours), 1);
}

TEST_F(DocumentManagerTest, ABigTiffLoadsAndIsNotWrittenOverForItsMetadata) {
  const Layout layout{.name = "big", .big = true};
  const Samples samples = samplesOf(layout);
  const std::string path = folder_ + "big.tif";
  writeTiff(path, layout, samples, "A harbour at dawn");
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  // No difference at all is allowed: samples of 8-bit RGB need no rounding.
  EXPECT_LE(largestDifference(document_.image(), samples.colours), 0);
  // Opening such a file works; it is only kept from being overwritten.
  expectRefusal(path,
                "Velantor cannot read the metadata of BigTIFF files, so any Exif, IPTC or XMP data in this one "
                "would be lost.");
}

namespace {

/// A directory of a TIFF file with several, and what it states that its picture is.
struct Directory {
  // Together with the fields below, what the directory claims of itself. The tests show that these
  // claims, and then the size, decide whether a further picture counts as a page.
  QSize size;
  std::uint16_t compression = COMPRESSION_NONE;
  std::uint32_t subfileType = 0;  ///< NewSubfileType; none where 0.
  bool pageNumber = false;
  // Such directories have to come right behind the first in the list, as writeDirectories()
  // explains.
  bool inSubIfd = false;  ///< Of the first directory, rather than next in the chain.
};

/// Bilevel for the fax codecs, colours in YCbCr for JPEG, grey for the rest, each flat.
void writeDirectory(TIFF* t, const Directory& d, int index, int count) {
  const bool fax = d.compression == COMPRESSION_CCITTFAX3 || d.compression == COMPRESSION_CCITTFAX4;
  const bool jpeg = d.compression == COMPRESSION_JPEG;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, d.size.width());
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, d.size.height());
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, fax ? 1 : 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, jpeg ? 3 : 1);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC,
               fax    ? PHOTOMETRIC_MINISWHITE
               : jpeg ? PHOTOMETRIC_YCBCR
                      : PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_COMPRESSION, d.compression);
  if (jpeg) TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  // All rows in one strip, which is why a single write of strip 0 completes the picture.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, d.size.height());
  if (d.subfileType) TIFFSetField(t, TIFFTAG_SUBFILETYPE, d.subfileType);
  // Takes two numbers, the page, counted from 0, and the total.
  if (d.pageNumber) TIFFSetField(t, TIFFTAG_PAGENUMBER, index, count);
  // Eight pixels to a byte for fax, rounded up, so 64 pixels take 8 bytes; three bytes a pixel for
  // JPEG, which is given RGB.
  const std::size_t row = fax ? (d.size.width() + 7) / 8 : static_cast<std::size_t>(d.size.width()) * (jpeg ? 3 : 1);
  // 0 is white for the fax pages, whose photometric is that where white is 0.
  std::vector<unsigned char> pixels(row * d.size.height(), fax ? 0 : 0x60);
  TIFFWriteEncodedStrip(t, 0, pixels.data(), std::ssize(pixels));
}

/// The directories in order; those in SubIFDs follow the first.
void writeDirectories(const std::string& path, const std::vector<Directory>& directories) {
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), &TIFFClose);
  const auto subIfds = std::ranges::count_if(directories, &Directory::inSubIfd);
  // libtiff puts the real offsets in place of these zeros as it writes the SubIFDs.
  const std::vector<toff_t> placeholders(subIfds, 0);
  for (std::size_t i = 0; i < directories.size(); ++i) {
    writeDirectory(tiff.get(), directories[i], static_cast<int>(i), static_cast<int>(directories.size()));
    // Set before the first directory is written. libtiff then takes as many of the directories
    // that follow for SubIFDs as are announced here, and links the later ones into the chain
    // again.
    if (i == 0 && subIfds)
      TIFFSetField(tiff.get(), TIFFTAG_SUBIFD, static_cast<std::uint16_t>(subIfds), placeholders.data());
    TIFFWriteDirectory(tiff.get());
  }
}

/// The last little-endian entry that begins with `start` made one of `tag` with a single SHORT of `value`.
std::string withShortEntry(std::string bytes, std::string_view start, std::uint16_t tag, std::uint16_t value) {
  // Searched from the end, as libtiff writes the directory behind the pixels, which could hold the
  // same bytes by chance.
  const std::size_t at = bytes.rfind(start);
  // An empty result tells the callers that the entry was not there; they assert on it before
  // writing the file.
  if (at == std::string::npos) return {};
  const auto low = [](unsigned number) { return static_cast<char>(number & 0xff); };
  // An entry is replaced by one of the same 12 bytes: tag, type 3 for SHORT, count 1, and the
  // value with two zeros behind it. Nothing else in the file moves.
  return bytes.replace(at, 12,
                       std::string{low(tag), low(tag >> 8), '\x03', '\0', '\x01', '\0', '\0', '\0', low(value),
                                   low(value >> 8), '\0', '\0'});
}

/// The NewSubfileType of the one directory that has it as the older SubfileType, of that value: a SHORT in place of
/// the LONG.
std::string withOldSubfileType(std::string bytes, std::uint16_t value) {
  // Works where the directory states a NewSubfileType, which libtiff writes here only if
  // subfileType is not 0.
  return withShortEntry(std::move(bytes), std::string("\xfe\0\x04\0\x01\0\0\0", 8), 0x00ff, value);
}

}  // namespace

TEST_F(DocumentManagerTest, AFurtherTiffPictureIsWhatItsDirectoryStatesAndElseAPreviewWhereItIsSmaller) {
  constexpr QSize page{64, 48}, half{32, 24};
  struct Case {
    const char* name;
    std::vector<Directory> directories;
    // Needs a second directory whose subfileType is not 0, since its entry is what gets replaced;
    // 0 leaves the file as written.
    std::uint16_t oldSubfileType = 0;  ///< In the second directory, in place of its NewSubfileType.
    // Whether the load must be refused for holding more than one picture.
    bool several;
  };
  // A stated page counts at any size, be it by PageNumber, by either form of the subfile type or
  // in a SubIFD. A stated preview or mask never counts, not even with a page number or at full
  // size. Where nothing is stated, size decides: a 32 x 24 picture behind one of 64 x 48 passes as
  // a preview, and one as large does not.
  const Case cases[] = {
      {"two pages of fax, the second half the size",
       {{page, COMPRESSION_CCITTFAX3, 0, true}, {half, COMPRESSION_CCITTFAX3, 0, true}},
       0,
       true},
      {"a fax page and a smaller colour page",
       {{page, COMPRESSION_CCITTFAX4}, {{48, 32}, COMPRESSION_JPEG, FILETYPE_PAGE}},
       0,
       true},
      {"an older page", {{page}, {half, COMPRESSION_NONE, FILETYPE_PAGE}}, 3, true},
      {"a page in the SubIFDs", {{page}, {half, COMPRESSION_NONE, FILETYPE_PAGE, false, true}}, 0, true},
      {"an unstated picture as large", {{page}, {page}}, 0, true},
      {"under a reduced first picture, the full one",
       {{page, COMPRESSION_NONE, FILETYPE_REDUCEDIMAGE}, {half}},
       0,
       true},
      {"a preview", {{page}, {half, COMPRESSION_NONE, FILETYPE_REDUCEDIMAGE}}, 0, false},
      {"a preview as large", {{page}, {page, COMPRESSION_NONE, FILETYPE_REDUCEDIMAGE}}, 0, false},
      {"a preview of a page",
       {{page}, {half, COMPRESSION_NONE, FILETYPE_REDUCEDIMAGE | FILETYPE_PAGE, true}},
       0,
       false},
      {"an older preview", {{page}, {page, COMPRESSION_NONE, FILETYPE_PAGE}}, 2, false},
      {"a mask", {{page}, {page, COMPRESSION_NONE, FILETYPE_MASK}}, 0, false},
      {"an unstated smaller picture", {{page}, {half}}, 0, false},
      {"a preview in the SubIFDs", {{page}, {page, COMPRESSION_NONE, FILETYPE_REDUCEDIMAGE, false, true}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + c.name + ".tif";
    writeDirectories(path, c.directories);
    if (c.oldSubfileType) {
      const std::string bytes = withOldSubfileType(bytesOf(path), c.oldSubfileType);
      ASSERT_FALSE(bytes.empty());
      file(c.name + std::string(".tif"), bytes);
      // ExifTool confirms that the patched entry reads as the older tag with this value,
      // independently of the code under test.
      ASSERT_EQ(exiftool(path, {"-a", "-s3", "-OldSubfileType"}).toStdString(),
                std::to_string(c.oldSubfileType) + "\n");
    }
    const std::string sizes = exiftool(path, {"-a", "-s3", "-ImageWidth"}).toStdString();
    // One line of width for each directory. Without both of them in the file, the cases that
    // expect a successful load would pass for nothing.
    ASSERT_EQ(std::ranges::count(sizes, '\n'), 2) << sizes;
    if (c.several) {
      EXPECT_FALSE(document_.loadImage(path));
      EXPECT_EQ(document_.lastError(), "The file holds several pictures, and OK would keep only one.");
      continue;
    }
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    // The size of the first picture, so the save kept the full one and not the preview.
    EXPECT_EQ(exiftool(path, {"-a", "-s3", "-ImageSize"}).toStdString(), "64 48\n");
  }
}

namespace {

/// The SampleFormat entry of a file that libtiff wrote, of 3 samples in little-endian order, as SGI's older DataType of
/// that value, which libtiff reads in its place.
std::string withSgiDataType(std::string bytes, std::uint16_t type) {
  // Needs a file of 3 samples. Their formats take 6 bytes and stand elsewhere, so the field for
  // the value held an offset, which the single SHORT now replaces.
  return withShortEntry(std::move(bytes), std::string("\x53\x01\x03\0\x03\0\0\0", 8), 0x80e4, type);
}

}  // namespace

TEST_F(DocumentManagerTest, ATiffWhoseSgiDataTypeTellsItsSamplesLoadsAndSavesWithoutIt) {
  struct Case {
    Layout layout;
    std::uint16_t dataType;
  };
  // The stated type has to fit the samples: floats are declared as such by the old tag alone, as
  // no SampleFormat is left to do it.
  const Case cases[] = {
      {{.name = "tiles of no stated kind", .tiled = true}, 0},  // "Void" to libtiff.
      {{.name = "floats", .bits = 32, .format = SAMPLEFORMAT_IEEEFP}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.name);
    const Samples samples = samplesOf(c.layout);
    const std::string path = folder_ + c.layout.name + ".tif";
    writeTiff(path, c.layout, samples);
    const std::string bytes = withSgiDataType(bytesOf(path), c.dataType);
    ASSERT_FALSE(bytes.empty());
    file(c.layout.name + std::string(".tif"), bytes);
    // One line of output for two tags asked for shows that SampleFormat is gone and DataType is
    // there.
    ASSERT_EQ(exiftool(path, {"-s3", "-DataType", "-SampleFormat"}).toStdString(), std::to_string(c.dataType) + "\n");
    if (!loadAndSave(path)) {
      ADD_FAILURE() << document_.lastError();
      continue;
    }
    EXPECT_LE(largestDifference(storedPixels(path), samples.colours), 1);
    // The saved file states its samples anew, and the old tag must not remain beside that.
    EXPECT_EQ(exiftool(path, {"-s3", "-DataType"}).toStdString(), "");
  }
}

TEST_F(DocumentManagerTest, ATiffThatDoesNotSayHowItsColoursAreStoredIsNotWrittenOver) {
  // RGB samples and four planes of the inks of CMYK, without PhotometricInterpretation, which libtiff then takes for
  // inverted grey and grey.
  struct Case {
    const char* name;
    std::uint16_t photometric;
    int samples;
  };
  const Case cases[] = {{"rgb.tif", PHOTOMETRIC_RGB, 3}, {"cmyk planes.tif", PHOTOMETRIC_SEPARATED, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + c.name;
    {
      const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "w"), &TIFFClose);
      TIFF* const t = tiff.get();
      TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4);
      TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2);
      TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
      TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, c.samples);
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, c.photometric);
      // The inks go into four separate planes and RGB stays interleaved, so both arrangements are
      // met without a stated photometric.
      const bool planar = c.photometric == PHOTOMETRIC_SEPARATED;
      TIFFSetField(t, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
      if (planar) TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
      TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 2);
      // 8 bytes for the plane of one ink, or 24 for the interleaved RGB; each plane is written
      // with the same ones.
      std::vector<unsigned char> samples(4 * 2 * (planar ? 1 : c.samples));
      // Steps of 20 that wrap around at 256, so the samples differ from pixel to pixel.
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<unsigned char>(i * 20);
      for (int strip = 0; strip < (planar ? c.samples : 1); ++strip) {
        ASSERT_EQ(TIFFWriteEncodedStrip(t, strip, samples.data(), std::ssize(samples)), std::ssize(samples));
      }
    }
    // The entry becomes Threshholding, which states nothing of colours.
    const std::string bytes = withShortEntry(bytesOf(path), std::string("\x06\x01\x03\0\x01\0\0\0", 8),
                                             TIFFTAG_THRESHHOLDING, THRESHHOLD_BILEVEL);
    // The new tag is the next number after the one it replaces, so the directory stays in
    // ascending order and the missing photometric is the one thing wrong with it.
    ASSERT_FALSE(bytes.empty());
    file(c.name, bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    // The load succeeds, on libtiff's guess of the colours. Saving would make that guess
    // permanent, so it is refused.
    expectRefusal(path, "The file does not say how its colours are stored");
  }
}
