#include <QBuffer>
#include <QColorSpace>
#include <array>
#include <bit>
#include <opencv2/core.hpp>

#include "app/photo/opencv_reader.h"
#include "photo_test.h"
#include "support/pictures.h"

// BMP files of every layout that writers use, made byte by byte: each comes back after OK within a level of what its
// stored values mean. Files whose runs leave pixels out or code them wrongly load to be looked at, and OK refuses.

using testing::HasSubstr;

namespace {

constexpr std::string_view damage = "Part of the picture is damaged or missing";
constexpr std::string_view inexact = "Velantor cannot read this kind of BMP file exactly";

enum Compression : std::uint32_t { rgb = 0, rle8 = 1, rle4 = 2, bit_fields = 3, jpeg = 4, alpha_bit_fields = 6 };

std::string little(std::uint64_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

struct Layout {
  const char* name;
  int bits = 24;
  std::uint32_t header = 40;  ///< 12 for OS/2's, whose palette has three bytes an entry.
  std::uint32_t compression = rgb;
  std::array<std::uint32_t, 4> masks = {};  ///< Red, green, blue and alpha, for bit fields.
  bool topDown = false;
};

/// Its own masks with bit fields, and else those that the format gives its pixels.
std::array<std::uint32_t, 4> masksOf(const Layout& layout) {
  if (layout.compression == bit_fields || layout.compression == alpha_bit_fields) return layout.masks;
  if (layout.bits == 16) return {0x7c00, 0x03e0, 0x001f, 0};
  return {0xff0000, 0x00ff00, 0x0000ff, 0};
}

/// A file of the layout around its pixels, as they are stored; a palette of 3 or 4 bytes an entry, and a colour
/// profile behind the pixels, for a header of 124 bytes.
std::string bmpFile(const Layout& layout, QSize size, const std::vector<QRgb>& palette, const std::string& pixels,
                    const std::string& profile = {}) {
  const bool os2 = layout.header == 12;
  std::string header, masks;
  if (os2) {
    header = little(12, 4) + little(size.width(), 2) + little(size.height(), 2) + little(1, 2) + little(layout.bits, 2);
  } else {
    const std::int32_t height = layout.topDown ? -size.height() : size.height();
    header = little(layout.header, 4) + little(size.width(), 4) + little(static_cast<std::uint32_t>(height), 4) +
             little(1, 2) + little(layout.bits, 2) + little(layout.compression, 4) + little(pixels.size(), 4) +
             little(2835, 4) + little(2835, 4) + little(palette.size(), 4) + little(0, 4);
    const bool alpha = layout.compression == alpha_bit_fields || layout.header >= 56;
    if (layout.compression == bit_fields || layout.compression == alpha_bit_fields || layout.header > 40) {
      for (int i = 0; i < (alpha ? 4 : 3); ++i) masks += little(layout.masks[i], 4);
    }
    if (layout.header > 40) {
      header += masks;
      masks.clear();
    }
    header.resize(layout.header, '\0');
    if (layout.header >= 108) header.replace(56, 4, profile.empty() ? "BGRs" : "DEBM");  // sRGB, or embedded
  }
  std::string entries;
  for (const QRgb colour : palette) {
    entries += {char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour))};
    if (!os2) entries += '\0';
  }
  const std::size_t offset = 14 + header.size() + masks.size() + entries.size();
  if (!profile.empty()) {
    header.replace(112, 4, little(offset - 14 + pixels.size(), 4)).replace(116, 4, little(profile.size(), 4));
  }
  return "BM" + little(offset + pixels.size() + profile.size(), 4) + little(0, 4) + little(offset, 4) + header + masks +
         entries + pixels + profile;
}

int widthOf(std::uint32_t mask) { return std::popcount(mask); }

/// The value that `mask` stores of an 8-bit channel, and what that value means: v * 255 / (2^n - 1) for n bits.
std::uint32_t narrowed(int channel, std::uint32_t mask) {
  const std::uint32_t most = (std::uint64_t{1} << widthOf(mask)) - 1;
  return mask ? static_cast<std::uint32_t>((std::uint64_t{static_cast<unsigned>(channel)} * most + 127) / 255) : 0;
}
int widened(std::uint32_t value, std::uint32_t mask) {
  const std::uint64_t most = (std::uint64_t{1} << widthOf(mask)) - 1;
  return mask ? static_cast<int>(std::lround(value * 255.0 / static_cast<double>(most))) : 0;
}

/// The picture in the stored values of a layout of colour masks, and what they mean.
std::pair<std::string, QImage> maskedPixels(const QImage& picture, const Layout& layout) {
  const auto masks = masksOf(layout);
  const int bytes = layout.bits / 8, rowBytes = (picture.width() * bytes + 3) / 4 * 4;
  std::string pixels;
  QImage meant(picture.size(), QImage::Format_RGB888);
  for (int row = 0; row < picture.height(); ++row) {
    const int y = layout.topDown ? row : picture.height() - 1 - row;
    std::string stored;
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb colour = picture.pixel(x, y);
      const int channels[] = {qRed(colour), qGreen(colour), qBlue(colour)};
      std::uint64_t value = masks[3];  // opaque
      int meanings[3];
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t v = narrowed(channels[c], masks[c]);
        value |= std::uint64_t{v} << (masks[c] ? std::countr_zero(masks[c]) : 0);
        meanings[c] = widened(v, masks[c]);
      }
      stored += little(value, bytes);
      meant.setPixel(x, y, qRgb(meanings[0], meanings[1], meanings[2]));
    }
    stored.resize(rowBytes, '\0');
    pixels += stored;
  }
  return {pixels, meant};
}

/// A picture of `colours` colours of a palette, with runs of one colour and stretches of many.
QImage palettePicture(int colours, std::vector<QRgb>& palette) {
  for (int i = 0; i < colours; ++i) palette.push_back(qRgb(i * 255 / colours, 255 - i * 97 % 256, i * 53 % 256));
  return generatePicture({37, 23}, [&](int x, int y) {
    return palette[static_cast<std::size_t>(x < 16 ? (x / 5 + y) % colours : (x * 7 + y * 3) % colours)];
  });
}

int indexOf(const std::vector<QRgb>& palette, QRgb colour) {
  return static_cast<int>(std::ranges::find(palette, colour | 0xff000000) - palette.begin());
}

/// Rows of indices packed from the highest bits of each byte, each padded to four bytes.
std::string packedPixels(const QImage& picture, const std::vector<QRgb>& palette, const Layout& layout) {
  const int rowBytes = (picture.width() * layout.bits + 31) / 32 * 4;
  std::string pixels;
  for (int row = 0; row < picture.height(); ++row) {
    const int y = layout.topDown ? row : picture.height() - 1 - row;
    std::string stored(rowBytes, '\0');
    for (int x = 0; x < picture.width(); ++x) {
      const int bit = x * layout.bits;
      stored[bit / 8] =
          static_cast<char>(stored[bit / 8] | indexOf(palette, picture.pixel(x, y)) << (8 - layout.bits - bit % 8));
    }
    pixels += stored;
  }
  return pixels;
}

/// The codes of each row from the bottom up, each ending with the end of a row: runs of three pixels or more of one
/// index, and stretches of others as they are.
std::vector<std::string> runsOf(const QImage& picture, const std::vector<QRgb>& palette, bool four) {
  std::vector<std::string> rows;
  for (int y = picture.height() - 1; y >= 0; --y) {
    std::vector<int> indices;
    for (int x = 0; x < picture.width(); ++x) indices.push_back(indexOf(palette, picture.pixel(x, y)));
    const auto runAt = [&](std::size_t x) {
      std::size_t n = 1;
      while (x + n < indices.size() && indices[x + n] == indices[x] && n < 255) ++n;
      return n;
    };
    std::string codes;
    for (std::size_t x = 0; x < indices.size();) {
      std::size_t n = runAt(x);
      if (n >= 3 || indices.size() - x < 3) {
        codes += {char(n), char(four ? indices[x] * 17 : indices[x])};
        x += n;
        continue;
      }
      std::size_t end = x;
      while (end < indices.size() && (end - x < 3 || runAt(end) < 3)) ++end;
      n = end - x;
      std::string stored;
      for (std::size_t i = 0; i < n; i += four ? 2 : 1) {
        stored += four ? char(indices[x + i] << 4 | (i + 1 < n ? indices[x + i + 1] : 0)) : char(indices[x + i]);
      }
      if (stored.size() % 2) stored += '\0';
      codes += std::string{'\0', char(n)} + stored;
      x = end;
    }
    rows.push_back(codes + std::string(2, '\0'));
  }
  return rows;
}

std::string joined(const std::vector<std::string>& rows, std::size_t count) {
  std::string codes;
  for (std::size_t i = 0; i < count; ++i) codes += rows[i];
  return codes;
}

const std::string end_of_picture("\0\1", 2);

/// Runs of one index over each row padded to four bytes, as ImageMagick writes 8-bit runs: the zeros of the padding
/// are coded as pixels past the right edge, in a run of their own or in the row's last one.
std::string paddedRuns(const QImage& picture, const std::vector<QRgb>& palette) {
  const int rowBytes = (picture.width() + 3) / 4 * 4;
  std::string codes;
  for (int y = picture.height() - 1; y >= 0; --y) {
    std::vector<int> row(static_cast<std::size_t>(rowBytes), 0);
    for (int x = 0; x < picture.width(); ++x) row[static_cast<std::size_t>(x)] = indexOf(palette, picture.pixel(x, y));
    for (std::size_t x = 0; x < row.size();) {
      std::size_t n = 1;
      while (x + n < row.size() && n < 255 && row[x + n] == row[x]) ++n;
      codes += {char(n), char(row[x])};
      x += n;
    }
    codes += std::string(2, '\0');
  }
  return codes + end_of_picture;
}

int levelsApart(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  const cv::Mat first(a.height(), a.width(), CV_8UC3, const_cast<uchar*>(a.constBits()), a.bytesPerLine());
  const cv::Mat second(b.height(), b.width(), CV_8UC3, const_cast<uchar*>(b.constBits()), b.bytesPerLine());
  return static_cast<int>(cv::norm(first, second, cv::NORM_INF));
}

}  // namespace

TEST_F(DocumentManagerTest, EveryLayoutOfABmpFileComesBackWithinALevelOfWhatItsValuesMean) {
  const Layout layouts[] = {
      {"1-bit palette", 1},
      {"2-bit palette", 2},
      {"4-bit palette", 4},
      {"8-bit palette", 8},
      {"8-bit palette from the top row down", 8, 40, rgb, {}, true},
      {"OS/2 4-bit palette", 4, 12},
      {"OS/2 8-bit palette", 8, 12},
      {"8-bit palette, version 5 header", 8, 124},
      {"8-bit runs", 8, 40, rle8},
      {"4-bit runs", 4, 40, rle4},
      {"16-bit 5-5-5", 16},
      {"16-bit 5-5-5 in bit fields", 16, 40, bit_fields, {0x7c00, 0x03e0, 0x001f}},
      {"16-bit 5-6-5", 16, 40, bit_fields, {0xf800, 0x07e0, 0x001f}},
      {"16-bit 5-6-5, version 4 header", 16, 108, bit_fields, {0xf800, 0x07e0, 0x001f}},
      {"16-bit 3-10-3", 16, 40, bit_fields, {0xe000, 0x1ff8, 0x0007}},
      {"16-bit 9-2-4 and 1 of alpha", 16, 124, bit_fields, {0x7fc0, 0x0030, 0x000f, 0x8000}},
      {"16-bit 4-4-4-4, alpha behind the header", 16, 40, alpha_bit_fields, {0x0f00, 0x00f0, 0x000f, 0xf000}},
      {"24-bit", 24},
      {"24-bit from the top row down", 24, 40, rgb, {}, true},
      {"OS/2 24-bit", 24, 12},
      {"32-bit", 32},
      {"32-bit in bit fields", 32, 40, bit_fields, {0xff0000, 0x00ff00, 0x0000ff}},
      {"32-bit, 52-byte header", 32, 52, bit_fields, {0xff000000, 0x00ff0000, 0x0000ff00}},
      {"32-bit with alpha, 56-byte header", 32, 56, bit_fields, {0xff000000, 0x00ff0000, 0x0000ff00, 0xff}},
      {"32-bit 11-11-10", 32, 40, bit_fields, {0xffe00000, 0x001ffc00, 0x000003ff}},
      {"32-bit 10-10-10-2", 32, 124, bit_fields, {0x3ff00000, 0x000ffc00, 0x000003ff, 0xc0000000}},
      {"32-bit 7-18-7", 32, 108, bit_fields, {0xfe000000, 0x01fffe00, 0x000001fc}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::string bytes;
    QImage meant;
    if (layout.bits <= 8) {
      std::vector<QRgb> palette;
      meant = palettePicture(1 << std::min(layout.bits, 6), palette);
      std::string pixels;
      if (layout.compression == rgb) {
        pixels = packedPixels(meant, palette, layout);
      } else {
        const auto rows = runsOf(meant, palette, layout.compression == rle4);
        pixels = joined(rows, rows.size()) + end_of_picture;
      }
      if (layout.header == 12) palette.resize(std::size_t{1} << layout.bits, 0);  // OS/2's is always whole.
      bytes = bmpFile(layout, meant.size(), palette, pixels);
    } else {
      const auto [pixels, values] = maskedPixels(detailedPicture(), layout);
      bytes = bmpFile(layout, values.size(), {}, pixels);
      meant = values;
    }
    const std::string path = file("layout.bmp", bytes);
    if (!document_.loadImage(path)) {
      ADD_FAILURE() << document_.lastError();
      continue;
    }
    EXPECT_LE(levelsApart(document_.image(), meant), 1);
    if (!document_.saveResult(document_.image())) {
      ADD_FAILURE() << document_.lastError();
      continue;
    }
    // As another decoder reads what OK wrote.
    EXPECT_LE(levelsApart(decodeWithOpenCv(bytesOf(path), Orientation()), meant), 1);
  }
}

TEST_F(DocumentManagerTest, ABmpFileWhoseRunsLeavePixelsOutOrCodeThemWronglyLoadsAndIsNotWrittenOver) {
  for (const bool four : {false, true}) {
    SCOPED_TRACE(four ? "4-bit runs" : "8-bit runs");
    const Layout layout{"runs", four ? 4 : 8, 40, four ? rle4 : rle8};
    std::vector<QRgb> palette;
    const QImage picture = palettePicture(12, palette);  // so that 4 bits can name a colour past it
    const auto rows = runsOf(picture, palette, four);
    const std::size_t half = rows.size() / 2;
    const std::string whole = joined(rows, rows.size()) + end_of_picture;
    const std::string endOfRow(2, '\0');
    const std::string jumpOut{'\x05', '\0', '\0', '\x02', '\0', '\xff'};  // five pixels, then 255 rows up
    const auto withRow = [&](const std::string& row) { return row + joined(rows, rows.size()).substr(rows[0].size()); };
    const std::string sound = bmpFile(layout, picture.size(), palette, whole);
    const std::string file_start = bmpFile(layout, picture.size(), palette, "");
    const auto cut = [&](std::size_t keep) {
      std::string bytes = sound.substr(0, keep);
      // The sizes of the file and of its pixels as they now are.
      return bytes.replace(2, 4, little(bytes.size(), 4)).replace(34, 4, little(bytes.size() - file_start.size(), 4));
    };
    const std::pair<std::string, std::string> cases[] = {
        {"the end of the picture at half",
         bmpFile(layout, picture.size(), palette, joined(rows, half) + end_of_picture)},
        {"cut at half", cut(file_start.size() + whole.size() / 2)},
        {"cut at nine tenths", cut(file_start.size() + whole.size() * 9 / 10)},
        {"last rows only ends of rows",
         bmpFile(layout, picture.size(), palette,
                 joined(rows, rows.size() - 3) + endOfRow + endOfRow + endOfRow + end_of_picture)},
        {"indices as they are past their row",
         bmpFile(layout, picture.size(), palette,
                 withRow(std::string{'\0', char(picture.width() + 1)} +
                         std::string(four ? 20 : 38, four ? '\x11' : '\x01') + endOfRow) +
                     end_of_picture)},
        {"a jump past the picture", bmpFile(layout, picture.size(), palette, jumpOut + whole)},
        {"a colour past the palette",
         bmpFile(layout, picture.size(), palette,
                 withRow(std::string{char(picture.width()), four ? '\xff' : '\x20'} + endOfRow) + end_of_picture)},
    };
    ASSERT_TRUE(loadAndSave(file("whole.bmp", sound))) << document_.lastError();
    for (const auto& [name, bytes] : cases) {
      SCOPED_TRACE(name);
      const std::string path = file(name + ".bmp", bytes);
      if (!document_.loadImage(path)) {
        ADD_FAILURE() << document_.lastError();
        continue;
      }
      expectRefusal(path, std::string(damage));
    }
    // What the runs leave out is black, not what memory held.
    ASSERT_TRUE(document_.loadImage(folder_ + "the end of the picture at half.bmp"));
    const QImage shown = document_.image();
    EXPECT_EQ(levelsApart(shown.copy(0, 0, shown.width(), shown.height() - static_cast<int>(half)),
                          flatPicture({shown.width(), shown.height() - static_cast<int>(half)}, Qt::black)),
              0);
    EXPECT_EQ(levelsApart(shown.copy(0, shown.height() - 2, shown.width(), 2),
                          picture.copy(0, picture.height() - 2, picture.width(), 2)),
              0);
    // Cut short with the size that it had, it is refused before it is decoded.
    EXPECT_FALSE(document_.loadImage(file("cut.bmp", sound.substr(0, sound.size() / 2))));
    EXPECT_EQ(document_.lastError(), "The file is incomplete.");
  }
}

TEST_F(DocumentManagerTest, ABmpRunThatCoversThePaddingOfItsRowIsClippedAtTheEdge) {
  std::vector<QRgb> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(qRgb(i * 16, 255 - i * 13, 30 + i * 11));
  // Every row but one ends on a colour other than the padding's.
  const QImage wide =
      generatePicture({301, 6}, [&](int x, int y) { return palette[static_cast<std::size_t>((x / 40 + y) % 4)]; });
  // Each row but its last pixel as runsOf codes it, and then a run of two from the last pixel on.
  const QImage odd = generatePicture({127, 9}, [&](int x, int y) {
    return palette[static_cast<std::size_t>(x < 60 ? (x / 7 + y) % 16 : (x * 5 + y) % 16)];
  });
  std::string pairs;
  const auto rows = runsOf(odd.copy(0, 0, 126, odd.height()), palette, true);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int last = indexOf(palette, odd.pixel(126, odd.height() - 1 - static_cast<int>(i)));
    pairs += rows[i].substr(0, rows[i].size() - 2) + std::string{'\x02', char(last << 4)} + std::string(2, '\0');
  }
  const std::tuple<const char*, std::string, QImage> cases[] = {
      {"8-bit runs over the padding.bmp", bmpFile({"", 8, 40, rle8}, wide.size(), palette, paddedRuns(wide, palette)),
       wide},
      {"4-bit run of two at the last pixel.bmp",
       bmpFile({"", 4, 40, rle4}, odd.size(), palette, pairs + end_of_picture), odd},
  };
  for (const auto& [name, bytes, meant] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file(name, bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_EQ(levelsApart(document_.image(), meant), 0);
    ASSERT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
    EXPECT_EQ(levelsApart(decodeWithOpenCv(bytesOf(path), Orientation()), meant), 0);
  }
}

TEST_F(DocumentManagerTest, ABmpPixelThatNamesAColourPastThePaletteIsDamage) {
  const Layout layout{"4-bit palette", 4};
  std::vector<QRgb> palette;
  const QImage picture = palettePicture(16, palette);
  std::string pixels = packedPixels(picture, palette, layout);
  palette.resize(12);  // Fewer entries than the pixels name.
  const std::string path = file("short palette.bmp", bmpFile(layout, picture.size(), palette, pixels));
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_THAT(document_.refusal(), HasSubstr("of a palette of 12"));
  expectRefusal(path, std::string(damage));
}

TEST_F(DocumentManagerTest, ABmpFileOfAKindThatIsNotReadExactlyIsRefusedWhenItOpens) {
  const auto [pixels, values] = maskedPixels(detailedPicture(), {"", 32});
  const QSize size = values.size();
  QBuffer jpegPixels;
  ASSERT_TRUE(values.save(&jpegPixels, "jpg"));
  std::vector<QRgb> palette;
  const QImage picture = palettePicture(16, palette);
  const auto rows = runsOf(picture, palette, false);
  std::string os2Second = bmpFile({"", 24}, size, {}, maskedPixels(detailedPicture(), {"", 24}).first);
  os2Second.replace(14, 4, little(64, 4)).insert(14 + 40, 24, '\0');
  os2Second.replace(10, 4, little(14 + 64, 4));

  // Whether another decoder shows a picture of it is that decoder's to decide; either way it is told.
  const std::pair<std::string, const char*> cases[] = {
      {bmpFile({"", 0, 40, jpeg}, size, {}, jpegPixels.data().toStdString()), "its pixels are a JPEG picture"},
      {bmpFile({"", 64}, size, {}, pixels + pixels), "its pixels of 64 bits are stored with compression 0"},
      {bmpFile({"", 32, 40, bit_fields, {0xff0000, 0x00f00f, 0x000ff0}}, size, {}, pixels),
       "a colour mask of its pixels is not one run of bits"},
      {bmpFile({"", 8, 40, rle8, {}, true}, picture.size(), palette, joined(rows, rows.size()) + end_of_picture),
       "its runs are stored from the top row down"},
      {os2Second, "its header is 64 bytes long, as OS/2's second version writes it"},
  };
  for (const auto& [bytes, words] : cases) {
    SCOPED_TRACE(words);
    const std::string path = file("kind.bmp", bytes);
    const std::string told = std::string(inexact) + " (" + words + ")";
    if (document_.loadImage(path)) {
      expectRefusal(path, told + ", and OK would write over it what another decoder made of it.");
    } else {
      EXPECT_EQ(document_.lastError(), told + ".");
    }
  }
}

TEST_F(DocumentManagerTest, TheColourProfileOfABmpFileIsKeptWhereTheNewFileHoldsItAndElseRefused) {
  const Layout layout{"version 5", 24, 124};
  const auto [pixels, values] = maskedPixels(detailedPicture(), layout);
  const QByteArray rgb = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
  QByteArray grey = rgb;
  grey.replace(16, 4, "GRAY");
  const std::string withProfile = bmpFile(layout, values.size(), {}, pixels, rgb.toStdString());

  const std::string path = file("profile.bmp", withProfile);
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_LE(levelsApart(document_.image(), values), 1);
  expectRefusal(path, "Velantor writes BMP files without a colour profile, so the photograph's would be lost.");

  // Named as a PNG file, which holds it.
  const std::string png = file("profile.png", withProfile);
  ASSERT_TRUE(loadAndSave(png)) << document_.lastError();
  EXPECT_EQ(QImage(QString::fromStdString(png)).colorSpace().iccProfile(), rgb);

  // A grey profile is wrong for the new picture and left out; a profile that names another file cannot go back.
  ASSERT_TRUE(loadAndSave(file("grey.bmp", bmpFile(layout, values.size(), {}, pixels, grey.toStdString()))))
      << document_.lastError();
  std::string linked = bmpFile(layout, values.size(), {}, pixels, "C:\\profiles\\wide.icc");
  const std::string linkedPath = file("linked.bmp", linked.replace(14 + 56, 4, "KNIL"));
  ASSERT_TRUE(document_.loadImage(linkedPath)) << document_.lastError();
  expectRefusal(linkedPath, "The file names a colour profile in another file");
}

TEST_F(DocumentManagerTest, ABmpHeaderThatStatesNoColoursBesideTheDefaultOnesComesBackWhole) {
  const auto [pixels, values] = maskedPixels(detailedPicture(), {"", 24});
  std::vector<QRgb> palette;
  const QImage picture = palettePicture(64, palette);
  const std::string indices = packedPixels(picture, palette, {"", 8});
  // The fields of a version 5 header straight behind the first 40 bytes, in a header of 108: a colour space, primaries
  // and gammas, the intent for graphics, and no profile.
  const auto unmasked = [](std::string bytes, const std::string& space) {
    const std::string fields = space + std::string(48, '\0') + little(2, 4) + std::string(12, '\0');
    return bytes.replace(14 + 40, fields.size(), fields);
  };
  const auto spaced = [](std::string bytes, const std::string& space) { return bytes.replace(14 + 56, 4, space); };
  const std::string v4 = bmpFile({"", 24, 108}, values.size(), {}, pixels);
  const std::string v5 = bmpFile({"", 24, 124}, values.size(), {}, pixels);
  const std::string v4Palette = bmpFile({"", 8, 108}, picture.size(), palette, indices);
  const std::string calibrated(4, '\0');
  const std::tuple<const char*, std::string, QImage> sound[] = {
      {"calibrated by nothing, version 4", spaced(v4, calibrated), values},
      {"calibrated by nothing, version 5", spaced(v5, calibrated), values},
      {"Win in reading order, version 4", spaced(v4, "Win "), values},
      {"Win in reading order, version 5", spaced(v5, "Win "), values},
      {"sRGB in reading order", spaced(v5, "sRGB"), values},
      {"fields 16 bytes early, sRGB", unmasked(v4, "BGRs"), values},
      {"fields 16 bytes early, sRGB, palette", unmasked(v4Palette, "BGRs"), picture},
      {"fields 16 bytes early, calibrated by nothing", unmasked(v4, calibrated), values},
  };
  for (const auto& [name, bytes, meant] : sound) {
    SCOPED_TRACE(name);
    const std::string path = file("colours.bmp", bytes);
    if (!loadAndSave(path)) {
      ADD_FAILURE() << document_.lastError();
      continue;
    }
    EXPECT_LE(levelsApart(decodeWithOpenCv(bytesOf(path), Orientation()), meant), 1);
  }

  std::string primaries = spaced(v4, calibrated);
  primaries.replace(14 + 60, 4, little(0x28f5c28f, 4));  // a red x of 0.64
  const std::pair<const char*, std::string> stating[] = {
      {"by primaries and gammas", primaries},
      {"The file names a colour profile in another file", unmasked(v4, "KNIL")},
  };
  for (const auto& [words, bytes] : stating) {
    SCOPED_TRACE(words);
    const std::string path = file("stating.bmp", bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_THAT(document_.refusal(), HasSubstr(words));
  }
}

TEST_F(DocumentManagerTest, ABmpFileStatesTheResolutionAfterOkThatItStatedBefore) {
  const auto [pixels, values] = maskedPixels(detailedPicture(), {"", 24});
  const std::string sound = bmpFile({"", 24}, values.size(), {}, pixels);
  // Pixels a metre along the rows and the columns: none, 300 dots an inch, and other ones.
  for (const auto& [x, y] : {std::pair(0, 0), std::pair(11811, 11811), std::pair(2835, 5670)}) {
    SCOPED_TRACE(std::to_string(x) + " x " + std::to_string(y));
    const std::string density = little(x, 4) + little(y, 4);
    const std::string path = file("resolution.bmp", std::string(sound).replace(38, 8, density));
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(bytesOf(path).substr(38, 8), density);
  }
  // OS/2's header states none, which the 40-byte header of the new file states as 0.
  const auto [os2Pixels, os2Values] = maskedPixels(detailedPicture(), {"", 24, 12});
  const std::string os2 = file("os2.bmp", bmpFile({"", 24, 12}, os2Values.size(), {}, os2Pixels));
  ASSERT_TRUE(loadAndSave(os2)) << document_.lastError();
  EXPECT_EQ(bytesOf(os2).substr(38, 8), std::string(8, '\0'));
}
