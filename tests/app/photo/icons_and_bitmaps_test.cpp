#include <QtEndian>

#include "photo_test.h"
#include "support/pictures.h"

// Icons, XBM and XPM files, whose decoders are silent where they misread a file or make up part of it: the editor reads
// what they state itself, and where it cannot know that it read what the file holds, OK does not write over it.

namespace {

/// A picture of an icon, listed in its directory at a size that may be another than its own.
struct IconPicture {
  int listedWidth, listedHeight;  ///< 256 is listed as 0, and a larger side modulo 256.
  std::string data;
  std::uint16_t bits = 32;  ///< Of a pixel, as listed.
};

std::string iconOf(const std::vector<IconPicture>& pictures) {
  const auto little = [](auto value) {
    std::string bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
  };
  std::string directory = little(std::uint16_t{0}) + little(std::uint16_t{1}) + little(std::uint16_t(pictures.size()));
  std::string data;
  for (const IconPicture& picture : pictures) {
    directory += {static_cast<char>(picture.listedWidth % 256), static_cast<char>(picture.listedHeight % 256), 0, 0};
    directory += little(std::uint16_t{1}) + little(picture.bits) + little(std::uint32_t(picture.data.size())) +
                 little(std::uint32_t(6 + 16 * pictures.size() + data.size()));
    data += picture.data;
  }
  return directory + data;
}

/// Transparent white in every third pixel, and 30 colours elsewhere.
QImage iconColours() {
  QImage picture(24, 16, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      picture.setPixel(x, y, (x + y) % 3 ? qRgba(x % 6 * 40, 250 - y % 5 * 50, 90, 255) : qRgba(255, 255, 255, 0));
    }
  }
  return picture;
}

/// The BMP picture of an icon, as it stands in an ICO file: a header of 40 bytes, or of 124 with bit fields; a palette
/// of the colours for 8 bits a pixel; the colours or their indices from the bottom row up, with alpha in 32 bits; then
/// the mask, 1 where a pixel is transparent. Rows are padded to four bytes.
std::string iconBmp(const QImage& picture, int bits, std::uint32_t header) {
  const auto little = [](std::uint32_t value) {
    std::string bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
  };
  std::vector<QRgb> palette;
  for (int y = 0; bits == 8 && y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (std::ranges::find(palette, picture.pixel(x, y) | 0xff000000) == palette.end())
        palette.push_back(picture.pixel(x, y) | 0xff000000);
    }
  }
  const int width = picture.width(), height = picture.height();
  std::string dib = little(header) + little(width) + little(2 * height) + little(1 | bits << 16) +
                    little(header > 40 ? 3 : 0) + std::string(12, '\0') + little(palette.size()) + little(0);
  if (header > 40) {
    dib += little(0xff0000) + little(0xff00) + little(0xff) + little(0xff000000) + "BGRs";
    dib.resize(header, '\0');
  }
  for (const QRgb colour : palette) dib += {char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour)), 0};
  std::string colours, mask;
  for (int y = height - 1; y >= 0; --y) {
    std::string row, maskRow((width + 31) / 32 * 4, '\0');
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (bits == 8) {
        row += char(std::ranges::find(palette, pixel | 0xff000000) - palette.begin());
      } else {
        row += {char(qBlue(pixel)), char(qGreen(pixel)), char(qRed(pixel))};
      }
      if (bits == 32) row += char(qAlpha(pixel));
      if (qAlpha(pixel) == 0) maskRow[x / 8] = char(maskRow[x / 8] | 0x80 >> x % 8);
    }
    row.resize((row.size() + 3) / 4 * 4, '\0');
    colours += row;
    mask += maskRow;
  }
  return dib + colours + mask;
}

/// 1 for a black pixel, 0 for a white one.
QImage bilevelPicture(QSize size) {
  return generatePicture(size,
                         [](int x, int y) { return (x * x + 3 * y) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); });
}

/// The values of an XBM file for the picture: for each row, a byte for each eight pixels, the first in the lowest bit.
std::vector<std::string> xbmValues(const QImage& bilevel) {
  std::vector<std::string> values;
  for (int y = 0; y < bilevel.height(); ++y) {
    for (int x = 0; x < bilevel.width(); x += 8) {
      int byte = 0;
      for (int bit = 0; bit < 8 && x + bit < bilevel.width(); ++bit) {
        if (bilevel.pixel(x + bit, y) == qRgb(0, 0, 0)) byte |= 1 << bit;
      }
      constexpr std::string_view digits = "0123456789abcdef";
      values.push_back(std::string("0x") + digits[byte >> 4] + digits[byte & 15]);
    }
  }
  return values;
}

/// `perLine` values to a line, after the defines and the declaration of the array.
std::string xbmFile(const std::string& head, const std::vector<std::string>& values, std::size_t perLine) {
  std::string file = head + "static unsigned char picture_bits[] = {\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    file += values[i] + (i + 1 == values.size() ? " };\n" : (i + 1) % perLine == 0 ? ",\n" : ", ");
  }
  return file;
}

std::string xpmFile(const std::string& strings) { return "/* XPM */\nstatic char *picture[] = {\n" + strings + "};\n"; }

}  // namespace

TEST_F(DocumentManagerTest, AnIconOfSeveralPicturesIsRefusedInWhateverOrderTheyStand) {
  const auto pictureOf = [&](const std::string& name, QSize size) {
    const std::string icon =
        bytesOf(picture(name, generatePicture(size, [](int x, int y) { return qRgb(x * 5, y * 5, 90); })));
    return icon.substr(qFromLittleEndian<std::uint32_t>(&icon[18]));
  };
  const std::string large = pictureOf("48.ico", {48, 48}), small = pictureOf("16.ico", {16, 16});
  const std::string png = bytesOf(picture("256.png", noisePicture({256, 256})));
  const std::pair<const char*, std::vector<IconPicture>> icons[] = {
      {"larger first.ico", {{48, 48, large}, {16, 16, small}}},
      {"smaller first.ico", {{16, 16, small}, {48, 48, large}}},
      {"ten.ico",
       {{0, 0, png},
        {48, 48, large},
        {16, 16, small},
        {48, 48, large},
        {16, 16, small},
        {48, 48, large},
        {16, 16, small},
        {48, 48, large},
        {16, 16, small},
        {48, 48, large}}},
  };
  for (const auto& [name, pictures] : icons) {
    SCOPED_TRACE(name);
    const std::string bytes = iconOf(pictures);
    expectNotOpened(name, bytes, "The file holds several pictures, and OK would keep only one.");
  }
  EXPECT_TRUE(loadAndSave(file("one.ico", iconOf({{48, 48, large}})))) << document_.lastError();
}

TEST_F(DocumentManagerTest, AnIconIsReadAtThePicturesOwnSizeOrNotWrittenOver) {
  const QImage wide = noisePicture({60, 40});
  const std::string written = bytesOf(picture("wide.ico", wide));
  const std::string bmp = written.substr(qFromLittleEndian<std::uint32_t>(&written[18]));
  // The decoder sizes a BMP picture by the directory, whatever the picture's own header says, and reads stripes.
  for (const auto& [name, width, height] : {std::tuple("narrower.ico", 30, 40), std::tuple("lower.ico", 60, 20)}) {
    SCOPED_TRACE(name);
    const std::string path = file(name, iconOf({{width, height, bmp}}));
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, "Velantor cannot read this ICO file exactly");
  }

  // A PNG picture by its own header: listed at half its width, it comes back whole.
  const QImage png = noisePicture({200, 40});
  const std::string listedNarrower = file("png.ico", iconOf({{100, 40, bytesOf(picture("200.png", png))}}));
  ASSERT_TRUE(loadAndSave(listedNarrower)) << document_.lastError();
  ASSERT_TRUE(document_.loadImage(listedNarrower)) << document_.lastError();
  EXPECT_EQ(document_.image(), png);
  // One wider than any side that the directory can list, listed modulo 256, reads whole, but no ICO file holds it.
  const QImage wider = noisePicture({300, 40});
  const std::string path = file("300.ico", iconOf({{300, 40, bytesOf(picture("300.png", wider))}}));
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_EQ(document_.image(), wider);
  expectRefusal(path, "The picture is 300 x 40 pixels, and ICO files hold at most 256 x 256");
}

TEST_F(DocumentManagerTest, AnIconOfABmpPictureComesBackWithTheColoursStoredUnderItsTransparentPixels) {
  const QImage colours = iconColours();
  const QImage meant = colours.convertToFormat(QImage::Format_RGB888);
  const std::pair<const char*, std::string> icons[] = {
      {"32 bits.ico", iconOf({{24, 16, iconBmp(colours, 32, 40)}})},
      {"24 bits and a mask.ico", iconOf({{24, 16, iconBmp(colours, 24, 40), 24}})},
      {"a palette and a mask.ico", iconOf({{24, 16, iconBmp(colours, 8, 40), 8}})},
      {"version 5 header.ico", iconOf({{24, 16, iconBmp(colours, 32, 124)}})},
  };
  for (const auto& [name, bytes] : icons) {
    SCOPED_TRACE(name);
    expectKeptAs(file(name, bytes), meant);
  }

  // 32 bits a pixel hold their own alpha, and Pillow writes them without a mask; other pictures need theirs.
  const auto listedOnly = [](std::string icon, std::size_t cut) {
    icon.resize(icon.size() - cut);
    qToLittleEndian(static_cast<std::uint32_t>(icon.size() - 22), &icon[14]);  // the picture's size in the directory
    return icon;
  };
  const std::string colourBytes = iconOf({{24, 16, iconBmp(colours, 32, 40)}});
  const std::string indexBytes = iconOf({{24, 16, iconBmp(colours, 8, 40), 8}});
  ASSERT_TRUE(loadAndSave(file("no mask.ico", listedOnly(colourBytes, 16 * 4)))) << document_.lastError();
  const std::string noMask = file("palette without its mask.ico", listedOnly(indexBytes, 16 * 4));
  ASSERT_TRUE(document_.loadImage(noMask)) << document_.lastError();
  expectRefusal(noMask,
                "Part of the picture is damaged or missing (the decoder says \"the file ends inside the mask\")");
  // Shorter than the directory lists it.
  for (const std::string& bytes : {colourBytes.substr(0, colourBytes.size() / 2), indexBytes.substr(0, 30)}) {
    EXPECT_FALSE(document_.loadImage(file("cut.ico", bytes)));
    EXPECT_EQ(document_.lastError(), "The file is incomplete.");
  }
}

TEST_F(DocumentManagerTest, AnXbmFileIsReadExactlyByItsSyntax) {
  const QImage bilevel = bilevelPicture({400, 600});
  const std::vector<std::string> values = xbmValues(bilevel);
  ASSERT_EQ(values.size(), 30'000u);
  const std::string sizes = "#define picture_width 400\n#define picture_height 600\n";
  // The picture's name as a program makes it of the file's name, which Qt's reader does not read, and ImageMagick,
  // Pillow and gdk-pixbuf read alike.
  std::string hyphens = xbmFile(sizes, values, 12);
  for (std::size_t at = 0; (at = hyphens.find("picture_", at)) != std::string::npos; at += 4) {
    hyphens.replace(at, 7, "picture-ref");
  }
  // Valid C all: the values on one line, tabs between the words, and the hot spot's defines before the sizes.
  const std::pair<const char*, std::string> sound[] = {
      {"one line.xbm", xbmFile(sizes, values, values.size())},
      {"hyphens.xbm", hyphens},
      {"tabs.xbm", xbmFile("#define\tpicture_width\t400\n#define\tpicture_height\t600\n", values, 12)},
      {"hot spot first.xbm",
       xbmFile("/* a cursor */\n#define picture_x_hot 3\n#define picture_y_hot 4\n" + sizes, values, 12)},
  };
  for (const auto& [name, bytes] : sound) {
    SCOPED_TRACE(name);
    expectKeptAs(file(name, bytes), bilevel);
  }

  const std::vector<std::string> half(values.begin(), values.begin() + values.size() / 2);
  const std::pair<const char*, std::string> incomplete[] = {
      {"half.xbm", xbmFile(sizes, half, 12)},
      {"half with tabs.xbm", xbmFile("#define picture_width\t400\n#define picture_height\t600\n", half, 12)},
      {"cut.xbm", xbmFile(sizes, values, 12).substr(0, 1000)},
  };
  for (const auto& [name, bytes] : incomplete) {
    SCOPED_TRACE(name);
    expectNotOpened(name, bytes, "The file is incomplete.");
  }

  // The decoder takes the first two numbers that a file defines for its width and height, whatever their names.
  std::vector<std::string> more = values;
  more.insert(more.end(), 50, "0x00");
  const std::pair<const char*, std::string> unclear[] = {
      {"another define.xbm", xbmFile("#define VERSION 3\n" + sizes, values, 12)},
      {"two pictures.xbm", xbmFile("#define picture_width 400\n#define other_height 600\n", values, 12)},
      {"sizes without names.xbm", xbmFile("#define w 400\n#define h 600\n", half, 12)},
      {"more values.xbm", xbmFile(sizes, more, 12)},
  };
  for (const auto& [name, bytes] : unclear) {
    SCOPED_TRACE(name);
    const std::string path = file(name, bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, "Velantor cannot read this XBM file exactly");
  }
  // Nor does Qt's reader read one of hyphens.
  const std::string hyphensAndMore = hyphens.substr(0, hyphens.size() - 4) + ", 0x00 };\n";
  EXPECT_FALSE(document_.loadImage(file("hyphens and more.xbm", hyphensAndMore)));
  EXPECT_EQ(document_.lastError(),
            "Velantor cannot read this XBM file: it holds more values than its 400 x 600 pixels take.");
}

TEST_F(DocumentManagerTest, AnXpmFileIsReadInTheColoursThatItNamesOrNotWrittenOver) {
  // X11's names in any case and with spaces, the black of grey 0, and twelve digits of hexadecimal, as rgb.txt has
  // them.
  const std::string path = file("names.xpm", xpmFile("\"5 1 5 1\",\n\"a c gray50\",\n\"b c Navy Blue\",\n"
                                                     "\"c c LightGoldenrod\",\n\"d c Grey0\",\n\"e c #ffff00000000\",\n"
                                                     "\"abcde\"\n"));
  const QRgb colours[] = {qRgb(127, 127, 127), qRgb(0, 0, 128), qRgb(238, 221, 130), qRgb(0, 0, 0), qRgb(255, 0, 0)};
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  EXPECT_EQ(document_.image(), generatePicture({5, 1}, [&](int x, int) { return colours[x]; }));

  const std::pair<const char*, std::string> flawed[] = {
      {"not a colour.xpm", "\"2 1 2 1\",\n\"a c #ff0000\",\n\"b c notacolour\",\n\"ab\"\n"},
      {"five digits.xpm", "\"2 1 2 1\",\n\"a c #ff0000\",\n\"b c #12345\",\n\"ab\"\n"},
      {"no colour for a pixel.xpm", "\"3 1 2 1\",\n\"a c #ff0000\",\n\"b c #0000ff\",\n\"abz\"\n"},
      {"one key twice.xpm", "\"2 1 2 1\",\n\"a c #ff0000\",\n\"a c #0000ff\",\n\"aa\"\n"},
  };
  for (const auto& [name, strings] : flawed) {
    SCOPED_TRACE(name);
    const std::string flawedPath = file(name, xpmFile(strings));
    ASSERT_TRUE(document_.loadImage(flawedPath)) << document_.lastError();
    expectRefusal(flawedPath, "Part of the picture is damaged or missing");
  }

  // A symbolic name is for the program that shows the picture to give a colour, and readers do so in different ways;
  // beside a colour, it is of no matter.
  const std::string symbolic = xpmFile("\"2 1 2 1\",\n\"a s DarkSlateGray\",\n\"b c #ff0000\",\n\"ab\"\n");
  EXPECT_FALSE(document_.loadImage(file("symbolic.xpm", symbolic)));
  EXPECT_EQ(document_.lastError(),
            "Velantor cannot read this kind of XPM file (a colour is given only by a symbolic name, \"DarkSlateGray\", "
            "for which the format leaves the colour to the program that shows the picture).");
  EXPECT_EQ(bytesOf(folder_ + "symbolic.xpm"), symbolic);
  const std::string both = file("symbolic and colour.xpm",
                                xpmFile("\"2 1 2 1\",\n\"a s background c #0000ff\",\n\"b c #ff0000\",\n\"ab\"\n"));
  ASSERT_TRUE(loadAndSave(both)) << document_.lastError();
  ASSERT_TRUE(document_.loadImage(both)) << document_.lastError();
  EXPECT_EQ(document_.image(),
            generatePicture({2, 1}, [](int x, int) { return x ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }));
}
