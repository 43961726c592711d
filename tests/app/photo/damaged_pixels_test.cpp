#include <tiffio.h>

#include <QImageWriter>
#include <QtEndian>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <random>

#include "photo_test.h"
#include "support/memory.h"
#include "support/pictures.h"

// Files whose decoders fill in what they could not decode. The file's own word on it is the decoder's: where it says
// that part of the picture is damaged or missing, the picture loads for the user to look at, and OK refuses.

using testing::HasSubstr;

namespace {

constexpr std::string_view damage = "Part of the picture is damaged or missing";

/// Where the coded data of the first scan begins and where the picture's end marker stands.
std::pair<std::size_t, std::size_t> firstScan(const std::string& jpeg) {
  const std::size_t scan = jpeg.find("\xff\xda");
  const std::size_t length = qFromBigEndian<std::uint16_t>(&jpeg[scan + 2]);
  return {scan + 2 + length, jpeg.rfind("\xff\xd9")};
}

/// A photograph's worth of detail, so that each block takes many bits.
QImage texturedPicture() { return noisePicture({256, 192}); }

/// The value of the one StripByteCounts entry of a little-endian TIFF file with one strip.
void setStripByteCount(std::string& tiff, std::uint32_t count) {
  const auto directory = qFromLittleEndian<std::uint32_t>(&tiff[4]);
  const auto entries = qFromLittleEndian<std::uint16_t>(&tiff[directory]);
  for (std::size_t at = directory + 2; at < directory + 2 + 12u * entries; at += 12) {
    if (qFromLittleEndian<std::uint16_t>(&tiff[at]) != TIFFTAG_STRIPBYTECOUNTS) continue;
    ASSERT_EQ(qFromLittleEndian<std::uint32_t>(&tiff[at + 4]), 1u);
    if (qFromLittleEndian<std::uint16_t>(&tiff[at + 2]) == TIFF_SHORT) {
      qToLittleEndian(static_cast<std::uint16_t>(count), &tiff[at + 8]);
    } else {
      qToLittleEndian(count, &tiff[at + 8]);
    }
    return;
  }
  FAIL() << "no StripByteCounts";
}

/// One strip of all rows, compressed by libtiff: bilevel for CCITT, RGB for the others.
void writeOneStrip(const std::string& path, const QImage& picture, std::uint16_t compression) {
  const bool bilevel = compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "wl"), &TIFFClose);
  ASSERT_TRUE(tiff);
  TIFF* const t = tiff.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, picture.width());
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, picture.height());
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bilevel ? 1 : 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, bilevel ? 1 : 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, picture.height());
  ASSERT_TRUE(TIFFSetField(t, TIFFTAG_COMPRESSION, compression));
  if (compression == COMPRESSION_JPEG) TIFFSetField(t, TIFFTAG_JPEGQUALITY, 95);
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < picture.height(); ++y) {
    std::vector<unsigned char> row(picture.constScanLine(y), picture.constScanLine(y) + picture.width() * 3);
    if (bilevel) {
      row.assign((picture.width() + 7) / 8, 0);
      for (int x = 0; x < picture.width(); ++x) {
        if (grey.constScanLine(y)[x] < 128) row[x / 8] |= 0x80 >> (x % 8);  // 1 is black.
      }
    }
    ASSERT_EQ(TIFFWriteScanline(t, row.data(), y, 0), 1);
  }
}

std::uint32_t stripByteCount(const std::string& path) {
  const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(path.c_str(), "r"), &TIFFClose);
  return static_cast<std::uint32_t>(TIFFGetStrileByteCount(tiff.get(), 0));
}

/// Uncompressed, from the top row down, with the footer that marks the format's second version.
std::string tgaFile(const QImage& rgb) {
  std::string bytes("\0\0\x02\0\0\0\0\0\0\0\0\0", 12);
  for (const int side : {rgb.width(), rgb.height()}) bytes += {char(side & 0xff), char(side >> 8)};
  bytes += "\x18\x20";  // 24 bits a pixel, the origin at the top left.
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      bytes += {char(qBlue(pixel)), char(qGreen(pixel)), char(qRed(pixel))};
    }
  }
  return bytes + std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
}

struct DamageCase {
  const char* name;
  std::string file;
  std::string words;  ///< What the decoder says of it.
};

}  // namespace

TEST_F(DocumentManagerTest, AJpegWhosePictureTheDecoderFilledInLoadsAndIsNotWrittenOver) {
  const std::string sound = bytesOf(picture("sound.jpg", texturedPicture()));
  const auto [start, end] = firstScan(sound);
  ASSERT_GT(end - start, 20'000u);
  std::string noise(2048, '\0');
  std::mt19937 random(3);
  for (char& byte : noise) byte = static_cast<char>(random() % 255);  // No 0xff, which would begin a marker.
  std::string restarts = sound;
  restarts.insert(restarts.find("\xff\xdb"), std::string("\xff\xdd\0\x04\0\x01", 6));  // One MCU each; none follow.
  QImageWriter writer(QString::fromStdString(folder_ + "progressive.jpg"), "jpeg");
  writer.setProgressiveScanWrite(true);
  ASSERT_TRUE(writer.write(texturedPicture()));
  const std::string progressive = bytesOf(folder_ + "progressive.jpg");
  const std::size_t lastScan = progressive.rfind("\xff\xda"), lastEnd = progressive.rfind("\xff\xd9");
  ASSERT_GT(lastEnd - lastScan, 1000u);

  const DamageCase cases[] = {
      {"cut short", sound.substr(0, start + (end - start) * 3 / 10) + "\xff\xd9", "premature end of data segment"},
      {"noise", std::string(sound).replace(start + (end - start) * 6 / 10, noise.size(), noise), "Corrupt JPEG data"},
      {"no restart markers", restarts, "Corrupt JPEG data"},
      {"progressive cut short", progressive.substr(0, (lastScan + lastEnd) / 2) + "\xff\xd9", "Corrupt JPEG data"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".jpg", c.file);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_THAT(document_.refusal(), HasSubstr(damage));
    EXPECT_THAT(document_.refusal(), HasSubstr(c.words));
    expectRefusal(path, std::string(damage));
  }
  for (const std::string& path : {folder_ + "sound.jpg", folder_ + "progressive.jpg"}) {
    ASSERT_TRUE(loadAndSave(path)) << path << ": " << document_.lastError();
  }
}

TEST_F(DocumentManagerTest, ATiffWhoseStripTheCodecFilledInLoadsAndIsNotWrittenOver) {
  struct Case {
    const char* name;
    std::uint16_t compression;
    int keptOf;  ///< The strip is cut to this fraction of itself: 1 in `keptOf`.
    const char* words;
  };
  const Case cases[] = {
      {"group 4", COMPRESSION_CCITTFAX4, 4, "Premature EOF"},
      {"jpeg", COMPRESSION_JPEG, 10, "Premature end of JPEG file"},
  };
  // A page of fax's width, with the curves, squares and lines of a drawing, which CCITT codes in a few bits a row.
  const QImage page = generatePicture({1728, 400}, [](int x, int y) {
    const bool ink = ((x - 800) * (x - 800) + (y - 200) * (y - 200) < 150 * 150) != ((x / 40 + y / 40) % 2 == 0);
    return ink != ((x * 7 + y * 3) / 13 % 11 == 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + c.name + ".tif";
    writeOneStrip(path, c.compression == COMPRESSION_JPEG ? texturedPicture() : page, c.compression);
    std::string cut = bytesOf(path);
    setStripByteCount(cut, stripByteCount(path) / c.keptOf);
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();  // Whole, it raises no word of damage.

    file(std::string(c.name) + ".tif", cut);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_THAT(document_.refusal(), HasSubstr(damage));
    EXPECT_THAT(document_.refusal(), HasSubstr(c.words));
    expectRefusal(path, std::string(damage));
  }
}

TEST_F(DocumentManagerTest, AJpegOfFarMoreScansThanAnyWriterWritesIsRefusedBeforeItIsDecoded) {
  ASSERT_TRUE(cv::imwrite(folder_ + "progressive.jpg", cv::Mat(64, 64, CV_8UC3, cv::Scalar(40, 90, 200)),
                          {cv::IMWRITE_JPEG_PROGRESSIVE, 1}));
  std::string bytes = bytesOf(folder_ + "progressive.jpg");
  // libjpeg's simple progression, which OpenCV writes: 10 scans for the three components of YCbCr.
  const std::size_t last = bytes.rfind("\xff\xda"), end = bytes.rfind("\xff\xd9");
  std::string repeated;
  for (int i = 0; i < 600; ++i) repeated += bytes.substr(last, end - last);
  bytes.insert(end, repeated);
  const std::string path = file("scans.jpg", bytes);
  EXPECT_FALSE(document_.loadImage(path));
  EXPECT_EQ(document_.lastError(),
            "The JPEG file is stored in 610 scans, far more than cameras and programs write, and Velantor opens no "
            "JPEG file of "
            "more than 500, as each scan is decoded over the whole picture again.");
}

TEST_F(DocumentManagerTest, AFileOfAFormatWhoseDecoderCannotTellThatItIsShortIsRefusedWithoutTakingMemoryForIt) {
  const std::string xbm = "#define side_width 16384\n#define side_height 16384\nstatic char side_bits[] = {\n";
  QImage bilevel = texturedPicture().convertToFormat(QImage::Format_Mono);
  const std::string small = bytesOf(picture("small.xbm", bilevel));
  const std::string tga = tgaFile(quarters()), footer = tga.substr(tga.size() - 26);
  const std::string xpm = bytesOf(picture("small.xpm", quarters()));
  // More colours than a palette holds, two characters a pixel, and a picture of 196 MB in four bytes a pixel.
  std::string colours = "\"7000 7000 257 2\",\n";
  for (int i = 0; i < 257; ++i) {
    colours += "\"" + std::string{char('A' + i / 26), char('a' + i % 26)} + " c #102030\",\n";
  }
  const std::pair<std::string, std::string> cases[] = {
      {"large.xbm", xbm + "0x01, 0x02, 0x03 };\n"},
      {"cut.xbm", small.substr(0, small.size() / 2) + "};\n"},
      {"cut.tga", tga.substr(0, tga.size() / 2) + footer},
      {"large.tga", std::string(tga).replace(12, 4, "\0\x40\0\x40").substr(0, 400) + footer},
      {"short row.xpm", std::string(xpm).erase(xpm.rfind('"') - 2, 2)},
      {"missing row.xpm", xpm.substr(0, xpm.rfind(",\n\"")) + "};\n"},
      {"large.xpm", "/* XPM */\nstatic char *large[] = {\n" + colours + "\"AaAbAc\"};\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const long before = peakMegabytes();
    EXPECT_FALSE(document_.loadImage(file(name, bytes)));
    EXPECT_EQ(document_.lastError(), "The file is incomplete.");
    EXPECT_LT(peakMegabytes() - before, 64);
    EXPECT_EQ(bytesOf(folder_ + name), bytes);
  }
  ASSERT_TRUE(document_.loadImage(folder_ + "small.xbm")) << document_.lastError();
  EXPECT_EQ(document_.image(), bilevel.convertToFormat(QImage::Format_RGB888));
  ASSERT_TRUE(document_.loadImage(file("sound.tga", tga))) << document_.lastError();
  EXPECT_EQ(document_.image(), quarters());
  ASSERT_TRUE(document_.loadImage(folder_ + "small.xpm")) << document_.lastError();
  EXPECT_EQ(document_.image(), quarters());
  // Comments among the strings, as ImageMagick writes them, and a key of two spaces.
  const std::string commented =
      "/* XPM */\nstatic char *sound[] = {\n/* columns rows colors chars-per-pixel */\n\"4 2 2 2 \",\n"
      "\"   c #ff0000\",\n\".. c blue\",\n/* pixels */\n\"    ....\",\n\"....    \"\n};\n";
  ASSERT_TRUE(document_.loadImage(file("commented.xpm", commented))) << document_.lastError();
  const QImage expected =
      generatePicture({4, 2}, [](int x, int y) { return (x < 2) == (y == 0) ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
  EXPECT_EQ(document_.image(), expected.convertToFormat(QImage::Format_RGB888));
}
