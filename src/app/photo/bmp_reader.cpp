#include "app/photo/bmp_reader.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr std::size_t file_header = 14;
constexpr std::size_t pixels_offset_at = 10;

enum HeaderSize : std::uint32_t { os2_header = 12, info_header = 40, v4_header = 108, v5_header = 124 };
/// The other sizes that Windows writes, whose colour masks are within them: BITMAPV2 and V3, without and with alpha.
constexpr std::uint32_t masked_headers[] = {52, 56, v4_header, v5_header};
/// OS/2's second version writes a header of any of these sizes, with compressions of its own.
constexpr std::uint32_t shortest_os2_header = 16, longest_os2_header = 64;

enum Compression : std::uint32_t {
  rgb = 0,
  rle8 = 1,
  rle4 = 2,
  bit_fields = 3,
  jpeg = 4,
  png = 5,
  alpha_bit_fields = 6,
  cmyk = 11,
  cmyk_rle8 = 12,
  cmyk_rle4 = 13,
};

/// The headers that a kind is stored with: OS/2's of 12 bytes, or Windows' of 40 bytes and longer.
enum Headers : unsigned { os2 = 1, windows = 2 };

enum class Coding { palette, fields, runs8, runs4, refused };

struct Kind {
  unsigned headers;
  std::uint32_t compression;  ///< OS/2's header has none: its pixels are stored as they are.
  std::uint16_t bits;         ///< Of a pixel; 0 for any.
  Coding coding;
  std::string_view why = {};  ///< Of one that is refused: what its pixels are, in words for the user.
};

/// Every kind of BMP file that is read, and those that are refused for what their pixels are; any other is refused by
/// its numbers. The colour masks of 16 and 32 bits stand where a 52-byte header has them, which a 40-byte header is
/// followed by; without compression 16 bits are 5-5-5 and 32 bits 8-8-8, whatever a header holds there.
constexpr Kind kinds[] = {
    {os2 | windows, rgb, 1, Coding::palette},
    {windows, rgb, 2, Coding::palette},  // Windows CE's
    {os2 | windows, rgb, 4, Coding::palette},
    {os2 | windows, rgb, 8, Coding::palette},
    {windows, rgb, 16, Coding::fields},
    {os2 | windows, rgb, 24, Coding::fields},
    {windows, rgb, 32, Coding::fields},  // the fourth byte unused
    {windows, rle8, 8, Coding::runs8},
    {windows, rle4, 4, Coding::runs4},
    {windows, bit_fields, 16, Coding::fields},
    {windows, bit_fields, 32, Coding::fields},
    {windows, alpha_bit_fields, 16, Coding::fields},  // Windows CE's, with a fourth mask behind a 40-byte header
    {windows, alpha_bit_fields, 32, Coding::fields},
    {windows, jpeg, 0, Coding::refused, "its pixels are a JPEG picture"},
    {windows, png, 0, Coding::refused, "its pixels are a PNG picture"},
    {windows, cmyk, 0, Coding::refused, "its pixels are CMYK"},
    {windows, cmyk_rle8, 0, Coding::refused, "its pixels are CMYK"},
    {windows, cmyk_rle4, 0, Coding::refused, "its pixels are CMYK"},
};

/// What a BITMAPV4 or V5 header states of the colours, by its colour space. Its letters are stored last first; some
/// writers store those of the plain ones in reading order.
enum class Colours { plain, calibrated, linked, embedded };
constexpr std::pair<std::uint32_t, Colours> colour_spaces[] = {
    {0, Colours::calibrated},         // primaries and gammas in the header, which state nothing where they are 0
    {0x73524742, Colours::plain},     // "sRGB", which the new picture is taken to be
    {0x42475273, Colours::plain},     // "sRGB" in reading order
    {0x57696e20, Colours::plain},     // "Win ", the system's, which is sRGB
    {0x206e6957, Colours::plain},     // "Win " in reading order
    {0x4c494e4b, Colours::linked},    // "LINK": a profile in another file, which the header names
    {0x4d424544, Colours::embedded},  // "MBED": a profile in the file, behind the header
};

/// Where a header holds what it states of the colours, counted from its start; `end` is the size that holds the place
/// and size of a profile.
struct ColourFields {
  std::size_t space, calibration, profile, profileSize, end;
};
constexpr ColourFields colour_fields{56, 60, 112, 116, v5_header};
/// Older versions of GIMP write the fields of a version 5 header straight behind the first 40 bytes, without the
/// masks, in a header of 108 bytes: each stands 16 bytes early, and the intent where a version 4 header has the last
/// number of its primaries. Decoders take no colours from either layout.
constexpr ColourFields unmasked_colour_fields{40, 44, 96, 100, v4_header};
constexpr std::size_t unmasked_intent_at = 92;
constexpr std::uint32_t intents[] = {1, 2, 4, 8};  // for business, graphics, images and absolute colorimetry
constexpr std::size_t calibration_size = 48;       ///< Three primaries of three 2.30 numbers, and three 16.16 gammas.

/// Little-endian numbers of the file, 0 past its end.
struct Bytes {
  std::string_view file;

  std::uint64_t number(std::uint64_t at, int size) const {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | (at + i < file.size() ? byte(at + i) : 0);
    return value;
  }
  std::uint8_t byte(std::uint64_t at) const { return static_cast<std::uint8_t>(file[at]); }
  std::uint16_t u16(std::uint64_t at) const { return static_cast<std::uint16_t>(number(at, 2)); }
  std::uint32_t u32(std::uint64_t at) const { return static_cast<std::uint32_t>(number(at, 4)); }
  std::int32_t i32(std::uint64_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

/// A colour channel of a mask, widened to 8 bits.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) : shift_(mask ? std::countr_zero(mask) : 0), most_(mask ? mask >> shift_ : 0) {}

  std::uint8_t operator()(std::uint32_t pixel) const {
    if (most_ == 0) return 0;
    const std::uint64_t value = (pixel >> shift_) & most_;
    return static_cast<std::uint8_t>((value * 255 + most_ / 2) / most_);
  }

 private:
  int shift_;
  std::uint64_t most_;  ///< 2^n - 1 for n bits.
};

bool isOneRun(std::uint32_t mask) {
  const std::uint32_t shifted = mask >> (mask ? std::countr_zero(mask) : 0);
  return (shifted & (shifted + 1)) == 0;
}

class Decoder {
 public:
  /// An icon's picture has no file header.
  Decoder(std::string_view file, bool icon) : bytes_{file}, icon_(icon), headerAt_(icon ? 0 : file_header) {}

  BmpPicture read(qint64 mostPixels) {
    readHeaders();
    if (picture_.size.isEmpty() || !picture_.inexact.empty()) return std::move(picture_);
    if (qint64{picture_.size.width()} * picture_.size.height() > mostPixels) return std::move(picture_);
    QImage image(picture_.size, QImage::Format_RGB888);
    if (image.isNull()) return std::move(picture_);
    image.fill(Qt::black);
    switch (coding_) {
      case Coding::palette: decodePalette(image); break;
      case Coding::fields: decodeFields(image); break;
      case Coding::runs8:
      case Coding::runs4: decodeRuns(image); break;
      case Coding::refused: break;
    }
    if (icon_ && bits_ < 32) checkMask();
    if (dotsPerMeter_.width() > 0) image.setDotsPerMeterX(dotsPerMeter_.width());
    if (dotsPerMeter_.height() > 0) image.setDotsPerMeterY(dotsPerMeter_.height());
    picture_.pixels = std::move(image);
    return std::move(picture_);
  }

 private:
  void found(std::string damage) {
    if (picture_.damage.empty()) picture_.damage = std::move(damage);
  }

  /// For a code that does not fit in the picture, after which the rest is not trusted.
  bool stop(std::string damage) {
    found(std::move(damage));
    return false;
  }

  void readHeaders() {
    const std::uint32_t header = bytes_.u32(headerAt_);
    const bool os2Header = header == os2_header;
    if (!os2Header && header != info_header && std::ranges::find(masked_headers, header) == std::end(masked_headers)) {
      const bool os2Second = header >= shortest_os2_header && header <= longest_os2_header;
      picture_.inexact = "its header is " + std::to_string(header) + " bytes long" +
                         (os2Second ? ", as OS/2's second version writes it" : ", which no version of the format has");
      return;
    }
    if (bytes_.file.size() < headerAt_ + header) {
      found("the file ends inside its header");
      return;
    }
    const auto at = [&](std::size_t offset) { return headerAt_ + 4 + offset; };
    std::int64_t width = 0, height = 0;
    std::uint16_t planes = 0;
    if (os2Header) {
      width = bytes_.u16(at(0));
      height = bytes_.u16(at(2));
      planes = bytes_.u16(at(4));
      bits_ = bytes_.u16(at(6));
    } else {
      width = bytes_.i32(at(0));
      height = bytes_.i32(at(4));
      planes = bytes_.u16(at(8));
      bits_ = bytes_.u16(at(10));
      compression_ = bytes_.u32(at(12));
      sizeImage_ = bytes_.u32(at(16));
      dotsPerMeter_ = QSize(bytes_.i32(at(20)), bytes_.i32(at(24)));
      coloursUsed_ = bytes_.u32(at(28));
    }
    topDown_ = height < 0;
    if (height == std::numeric_limits<std::int32_t>::min()) height = 0;
    height = std::abs(height) / (icon_ ? 2 : 1);
    if (width <= 0 || height == 0) {
      found("the header states a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
      return;
    }
    picture_.size = QSize(static_cast<int>(width), static_cast<int>(height));
    if (planes != 1) found("the header states " + std::to_string(planes) + " planes, not 1");

    const unsigned headers = os2Header ? os2 : windows;
    const auto kind = std::ranges::find_if(kinds, [&](const Kind& k) {
      return (k.headers & headers) && k.compression == compression_ && (k.bits == 0 || k.bits == bits_);
    });
    if (kind == std::end(kinds)) {
      picture_.inexact = "its pixels of " + std::to_string(bits_) + " bits are stored with compression " +
                         std::to_string(compression_);
      return;
    }
    coding_ = kind->coding;
    if (coding_ == Coding::refused) {
      picture_.inexact = kind->why;
      return;
    }
    if ((coding_ == Coding::runs8 || coding_ == Coding::runs4) && (topDown_ || icon_)) {
      picture_.inexact =
          icon_ ? "its picture is stored in runs, beside a mask" : "its runs are stored from the top row down";
      return;
    }

    // Behind a 40-byte header the masks follow it.
    const bool masksBehind = header == info_header && (compression_ == bit_fields || compression_ == alpha_bit_fields);
    const std::uint64_t headersEnd = headerAt_ + header + (masksBehind ? (compression_ == bit_fields ? 12 : 16) : 0);
    if (icon_) {
      // The palette stands in front of the pixels, with the entries that the header states.
      const std::uint64_t entries = bits_ > 8 ? 0 : coloursUsed_ && !os2Header ? coloursUsed_ : 1u << bits_;
      pixelsAt_ = headersEnd + entries * (os2Header ? 3 : 4);
    } else {
      pixelsAt_ = bytes_.u32(pixels_offset_at);
      if (pixelsAt_ < headersEnd) found("the pixels begin inside the headers");
    }
    if (header >= v4_header) readColourSpace(header);
    if (coding_ == Coding::fields) readMasks();
    if (coding_ != Coding::fields) readPalette(headersEnd, os2Header);
  }

  /// The layout of the colour fields: 16 bytes early where a 108-byte header whose masks go unused holds a colour
  /// space and an intent where that layout has them.
  ColourFields colourFieldsOf(std::uint32_t header) const {
    const std::uint64_t start = headerAt_;
    const bool masksUnused = compression_ != bit_fields && compression_ != alpha_bit_fields;
    const bool unmasked = header == v4_header && masksUnused &&
                          std::ranges::find(colour_spaces, bytes_.u32(start + unmasked_colour_fields.space),
                                            &std::pair<std::uint32_t, Colours>::first) != std::end(colour_spaces) &&
                          std::ranges::find(intents, bytes_.u32(start + unmasked_intent_at)) != std::end(intents);
    return unmasked ? unmasked_colour_fields : colour_fields;
  }

  void readColourSpace(std::uint32_t header) {
    const std::uint64_t start = headerAt_;
    const ColourFields fields = colourFieldsOf(header);
    const std::uint32_t space = bytes_.u32(start + fields.space);
    const auto known = std::ranges::find(colour_spaces, space, &std::pair<std::uint32_t, Colours>::first);
    if (known == std::end(colour_spaces)) {
      picture_.lostColours =
          "The file states its colours in a way that Velantor does not know, and what it states would be lost.";
      return;
    }
    switch (known->second) {
      case Colours::plain: break;
      case Colours::calibrated: {
        const std::string_view calibration = bytes_.file.substr(start + fields.calibration, calibration_size);
        if (std::ranges::any_of(calibration, [](char c) { return c != 0; })) {
          picture_.lostColours =
              "The file states its colours by primaries and gammas in its header, which a new file would not hold, "
              "so they would be lost.";
        }
        break;
      }
      case Colours::linked:
        picture_.lostColours =
            "The file names a colour profile in another file, which a new file would not name, so it would be lost.";
        break;
      case Colours::embedded: {
        const std::uint64_t at = start + bytes_.u32(start + fields.profile),
                            size = bytes_.u32(start + fields.profileSize);
        if (header < fields.end || size == 0 || at < start + header || at > bytes_.file.size() ||
            size > bytes_.file.size() - at) {
          picture_.lostColours = "The file's colour profile is damaged, and would be lost.";
          break;
        }
        picture_.colourProfile = QByteArray(bytes_.file.data() + at, static_cast<qsizetype>(size));
        profileAt_ = at;
        break;
      }
    }
  }

  void readMasks() {
    const std::uint64_t masks_at = headerAt_ + info_header;
    if (compression_ == rgb) {
      masks_ = bits_ == 16 ? Masks{0x7c00, 0x03e0, 0x001f} : Masks{0xff0000, 0x00ff00, 0x0000ff};
      return;
    }
    masks_ = {bytes_.u32(masks_at), bytes_.u32(masks_at + 4), bytes_.u32(masks_at + 8)};
    const std::uint32_t all[] = {masks_.red, masks_.green, masks_.blue};
    const std::uint64_t pixelBits = (std::uint64_t{1} << bits_) - 1;
    if (!std::ranges::all_of(all, isOneRun)) {
      picture_.inexact = "a colour mask of its pixels is not one run of bits";
    } else if ((masks_.red & masks_.green) | (masks_.red & masks_.blue) | (masks_.green & masks_.blue)) {
      picture_.inexact = "the colour masks of its pixels overlap";
    } else if (std::ranges::any_of(all, [&](std::uint32_t mask) { return mask > pixelBits; })) {
      picture_.inexact = "a colour mask reaches past the bits of its pixels";
    } else if (std::ranges::all_of(all, [](std::uint32_t mask) { return mask == 0; })) {
      picture_.inexact = "the colour masks of its pixels hold no bits";
    }
  }

  /// The entries that fit in front of the pixels, of those that the header states: as many as its pixels can name,
  /// or fewer. OS/2's header states none and takes them from where the pixels begin.
  void readPalette(std::uint64_t start, bool os2Header) {
    const std::uint64_t entry = os2Header ? 3 : 4;
    const std::uint64_t most = std::uint64_t{1} << bits_;
    const std::uint64_t stated = os2Header || coloursUsed_ == 0 ? most : std::min<std::uint64_t>(coloursUsed_, most);
    const std::uint64_t end = std::min<std::uint64_t>(pixelsAt_, bytes_.file.size());
    const std::uint64_t fits = end > start ? (end - start) / entry : 0;
    for (std::uint64_t i = 0; i < std::min(stated, fits); ++i) {
      const std::uint64_t at = start + i * entry;
      palette_.push_back(qRgb(bytes_.byte(at + 2), bytes_.byte(at + 1), bytes_.byte(at)));
    }
  }

  /// Row `y` of the picture, counted from the top, in rows of `rowBytes` that begin where the pixels do; none where
  /// the file ends before its end.
  const unsigned char* storedRow(int y, std::uint64_t rowBytes) {
    const std::uint64_t row = topDown_ ? y : picture_.size.height() - 1 - y;
    const std::uint64_t at = pixelsAt_ + row * rowBytes;
    if (at > bytes_.file.size() || rowBytes > bytes_.file.size() - at) {
      found("the file ends before the picture's last row");
      return nullptr;
    }
    return reinterpret_cast<const unsigned char*>(bytes_.file.data() + at);
  }

  /// An icon's mask of one bit a pixel, in rows padded to four bytes behind the colours, tells only where it is
  /// transparent, which the editor drops. Where 32 bits a pixel hold their own alpha, writers may leave it out.
  void checkMask() {
    const std::uint64_t rows = static_cast<std::uint64_t>(picture_.size.height());
    const std::uint64_t maskRowBytes = (static_cast<std::uint64_t>(picture_.size.width()) + 31) / 32 * 4;
    if (pixelsAt_ + rows * (rowBytes() + maskRowBytes) > bytes_.file.size()) found("the file ends inside the mask");
  }

  std::uint64_t rowBytes() const {
    return (static_cast<std::uint64_t>(picture_.size.width()) * bits_ + 31) / 32 * 4;  // padded to four bytes
  }

  /// Sets a pixel of row `y`, counted from the top, to the palette's colour.
  void paint(QImage& image, int x, int y, unsigned index) {
    if (index >= palette_.size()) {
      found("a pixel names colour " + std::to_string(index) + " of a palette of " + std::to_string(palette_.size()));
      return;
    }
    unsigned char* pixel = image.scanLine(y) + 3 * x;
    const QRgb colour = palette_[index];
    pixel[0] = static_cast<unsigned char>(qRed(colour));
    pixel[1] = static_cast<unsigned char>(qGreen(colour));
    pixel[2] = static_cast<unsigned char>(qBlue(colour));
  }

  /// The first pixel of a row in the highest bits of its first byte.
  void decodePalette(QImage& image) {
    const unsigned mask = (1u << bits_) - 1;
    for (int y = 0; y < image.height(); ++y) {
      const unsigned char* row = storedRow(y, rowBytes());
      if (!row) return;
      for (int x = 0; x < image.width(); ++x) {
        const std::uint64_t bit = std::uint64_t{static_cast<unsigned>(x)} * bits_;
        paint(image, x, y, (row[bit / 8] >> (8 - bits_ - bit % 8)) & mask);
      }
    }
  }

  void decodeFields(QImage& image) {
    const Channel red(masks_.red), green(masks_.green), blue(masks_.blue);
    const unsigned size = bits_ / 8;
    for (int y = 0; y < image.height(); ++y) {
      const unsigned char* row = storedRow(y, rowBytes());
      if (!row) return;
      unsigned char* out = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x, row += size, out += 3) {
        std::uint32_t pixel = 0;
        for (unsigned i = 0; i < size; ++i) pixel |= std::uint32_t{row[i]} << (8 * i);
        out[0] = red(pixel);
        out[1] = green(pixel);
        out[2] = blue(pixel);
      }
    }
  }

  /// Walks the codes from the bottom row up: a run of one index, or of two in turn with 4 bits; or an escape, which
  /// ends the row, ends the picture, jumps ahead, or is followed by indices as they are, padded to two bytes. The walk
  /// only goes ahead, so no pixel is coded twice, and the picture is whole where every one is coded once; what follows
  /// then changes none. Writers let a run cover the padding of a row to four bytes, and decoders clip it at the edge;
  /// indices as they are past the edge are refused by some decoders and carried into the next row by others. Where a
  /// code does not fit in the picture, the rest is not trusted.
  void decodeRuns(QImage& image) {
    const bool four = coding_ == Coding::runs4;
    const std::int64_t width = image.width(), height = image.height();
    std::uint64_t end = bytes_.file.size();
    if (sizeImage_ > 0) end = std::min(end, pixelsAt_ + sizeImage_);
    if (profileAt_ > pixelsAt_) end = std::min(end, profileAt_);
    const std::uint64_t total = static_cast<std::uint64_t>(width * height);
    std::uint64_t coded = 0, at = pixelsAt_;
    std::int64_t x = 0, y = 0;  // y from the bottom row
    const auto code = [&](std::int64_t count, bool clipped, const auto& indexOf) {
      if (y >= height) return stop("the runs go on past the picture's last row");
      if (!clipped && x + count > width) return stop("indices stored as they are go past the end of their row");
      const std::int64_t inside = std::clamp<std::int64_t>(width - x, 0, count);
      for (std::int64_t i = 0; i < inside; ++i)
        paint(image, static_cast<int>(x + i), static_cast<int>(height - 1 - y), indexOf(i));
      x += count;
      coded += static_cast<std::uint64_t>(inside);
      return true;
    };
    bool going = true;
    while (going && coded < total && at + 2 <= end) {
      const unsigned count = bytes_.byte(at), value = bytes_.byte(at + 1);
      at += 2;
      if (count > 0) {
        going = code(count, true, [&](std::int64_t i) { return four ? (i % 2 ? value & 0xf : value >> 4) : value; });
      } else if (value == 0) {  // the end of a row
        if (y >= height) going = stop("the runs go on past the picture's last row");
        ++y;
        x = 0;
      } else if (value == 1) {  // the end of the picture
        break;
      } else if (value == 2) {  // a jump to the right and up, over pixels that it leaves uncoded
        if (at + 2 > end) break;
        x += bytes_.byte(at);
        y += bytes_.byte(at + 1);
        at += 2;
        const bool within = (y < height && x <= width) || (y == height && x == 0);
        if (!within) going = stop("a jump leads out of the picture");
      } else {  // indices as they are
        const std::uint64_t stored = four ? (value + 1) / 2 : value;
        const std::uint64_t first = at;
        at += stored + stored % 2;
        if (first + stored > end) break;
        going = code(value, false, [&](std::int64_t i) {
          const unsigned byte = bytes_.byte(first + static_cast<std::uint64_t>(four ? i / 2 : i));
          return four ? (i % 2 ? byte & 0xf : byte >> 4) : byte;
        });
      }
    }
    if (coded < total) {
      found("the runs leave " + std::to_string(total - coded) + " of " + std::to_string(total) + " pixels uncoded");
    }
  }

  struct Masks {
    std::uint32_t red = 0, green = 0, blue = 0;
  };

  Bytes bytes_;
  bool icon_;
  std::uint64_t headerAt_;
  BmpPicture picture_;
  Coding coding_ = Coding::refused;
  bool topDown_ = false;
  std::uint16_t bits_ = 0;
  std::uint32_t compression_ = rgb, coloursUsed_ = 0;
  std::uint64_t pixelsAt_ = 0, sizeImage_ = 0, profileAt_ = 0;
  QSize dotsPerMeter_;
  Masks masks_;
  std::vector<QRgb> palette_;
};

}  // namespace

BmpPicture readBmp(std::string_view file, qint64 mostPixels) { return Decoder(file, false).read(mostPixels); }

BmpPicture readIconBmp(std::string_view picture, qint64 mostPixels) { return Decoder(picture, true).read(mostPixels); }
