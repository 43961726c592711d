#include <functional>

#include "photo_test.h"
#include "support/pictures.h"

// PGM, PBM and XBM files, which hold fewer colours than an edit may, and the TGA and PAM files that the decoders read
// in part: the editor tells what a file cannot hold, or what it cannot read, in place of writing or showing another
// picture.

namespace {

/// How a TGA file is laid out, as the format describes it.
struct TgaLayout {
  std::uint8_t type = 2;        ///< 1 colour-mapped, 2 true colour, 3 grey; 8 more for runs.
  std::uint8_t depth = 24;      ///< Bits a pixel.
  std::uint8_t descriptor = 0;  ///< 0x10 for rows right to left, 0x20 for the top row first, 0x40 interleaved.
  std::string id;               ///< The ID field.
  bool unusedMap = false;       ///< A colour map in front of true colour.
  bool footer = true;           ///< That of the format's second version.
};

/// The picture's pixels in the layout, each a raw packet of one where they are stored in runs; 16 and 15 bits hold the
/// top 5 bits of each channel, 32 bits an alpha of 128. A colour-mapped file has an entry for each pixel.
std::string tgaFile(const QImage& picture, const TgaLayout& layout) {
  const auto little = [](std::uint16_t value) { return std::string{char(value & 0xff), char(value >> 8)}; };
  const bool mapped = (layout.type & 7) == 1;
  const int entries = mapped ? picture.width() * picture.height() : layout.unusedMap ? 4 : 0;
  std::string file{char(layout.id.size()), char(entries ? 1 : 0), char(layout.type)};
  file += little(0) + little(std::uint16_t(entries)) + char(entries ? 24 : 0) + little(0) + little(0);
  file += little(std::uint16_t(picture.width())) + little(std::uint16_t(picture.height()));
  file += {char(mapped ? 8 : layout.depth), char(layout.descriptor | (layout.depth == 32 ? 8 : 0))};
  file += layout.id;
  const auto bgr = [](QRgb c) { return std::string{char(qBlue(c)), char(qGreen(c)), char(qRed(c))}; };
  for (int i = 0; i < entries; ++i) {
    file += mapped ? bgr(picture.pixel(i % picture.width(), i / picture.width())) : std::string(3, '\x99');
  }
  for (int row = 0; row < picture.height(); ++row) {
    const int y = layout.descriptor & 0x20 ? row : picture.height() - 1 - row;
    for (int column = 0; column < picture.width(); ++column) {
      const int x = layout.descriptor & 0x10 ? picture.width() - 1 - column : column;
      const QRgb c = picture.pixel(x, y);
      if (layout.type & 8) file += '\0';
      if (mapped) {
        file += char(y * picture.width() + x);
      } else if ((layout.type & 7) == 3) {
        file += char(qGreen(c));
      } else if (layout.depth == 15 || layout.depth == 16) {
        file += little(std::uint16_t((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3));
      } else {
        file += bgr(c) + (layout.depth == 32 ? std::string(1, char(128)) : "");
      }
    }
  }
  if (layout.footer) file += std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
  return file;
}

/// 9 x 5 pixels, of samples of one byte, or of two with the high byte first where `maxval` takes them, each of `depth`
/// made of the pixel's coordinates and its place in the tuple.
std::string pamFile(const std::string& tuples, int depth, int maxval,
                    const std::function<int(int x, int y, int i)>& sample) {
  const QSize size(9, 5);
  std::string file = "P7\nWIDTH " + std::to_string(size.width()) + "\nHEIGHT " + std::to_string(size.height()) +
                     "\nDEPTH " + std::to_string(depth) + "\nMAXVAL " + std::to_string(maxval) + "\n" +
                     (tuples.empty() ? "" : "TUPLTYPE " + tuples + "\n") + "ENDHDR\n";
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      for (int i = 0; i < depth; ++i) {
        const int value = sample(x, y, i);
        if (maxval > 255) file += char(value >> 8);
        file += char(value & 0xff);
      }
    }
  }
  return file;
}

}  // namespace

TEST_F(DocumentManagerTest, APamFileIsShownAsItStandsOrNotOpened) {
  const auto rgb = [](int x, int y, int i) { return i == 0 ? x * 24 + 8 : i == 1 ? y * 48 + 16 : 200 - x * 16; };
  const QImage colours =
      generatePicture({9, 5}, [&](int x, int y) { return qRgb(rgb(x, y, 0), rgb(x, y, 1), rgb(x, y, 2)); });
  const QImage greys =
      generatePicture({9, 5}, [&](int x, int y) { return qRgb(rgb(x, y, 0), rgb(x, y, 0), rgb(x, y, 0)); });
  // Of 16 bits, v * 257 is v in 8 bits.
  const std::tuple<const char*, std::string, QImage> read[] = {
      {"grey.pam", pamFile("GRAYSCALE", 1, 255, rgb), greys},
      {"grey16.pam", pamFile("GRAYSCALE", 1, 65535, [&](int x, int y, int i) { return rgb(x, y, i) * 257; }), greys},
      {"rgb.pam", pamFile("RGB", 3, 255, rgb), colours},
      {"rgb16.pam", pamFile("RGB", 3, 65535, [&](int x, int y, int i) { return rgb(x, y, i) * 257; }), colours},
  };
  for (const auto& [name, bytes, expected] : read) {
    SCOPED_TRACE(name);
    const std::string path = file(name, bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_EQ(document_.image(), expected);
    expectRefusal(path, "Velantor cannot write PAM files.");
  }

  const std::string cannot = "Velantor cannot read this kind of PAM file (";
  const std::string inexact = "Velantor cannot read this kind of PAM file exactly (";
  const std::string misread = "), and would show another picture than the file holds.";
  const auto alpha = [&](int x, int y, int i) { return i == 3 ? 128 : rgb(x, y, i); };
  const std::tuple<const char*, std::string, std::string> refused[] = {
      {"cmyk.pam", pamFile("CMYK", 4, 255, rgb), cannot + "its pixels are CMYK)."},
      {"cmyk alpha.pam", pamFile("CMYK_ALPHA", 5, 255, rgb), cannot + "its pixels are CMYK, with alpha)."},
      {"bilevel alpha.pam", pamFile("BLACKANDWHITE_ALPHA", 2, 1, [](int x, int, int) { return x % 2; }),
       cannot + "its pixels are black and white, with alpha)."},
      {"bilevel.pam", pamFile("BLACKANDWHITE", 1, 1, [](int x, int, int) { return x % 2; }),
       inexact + "its pixels are black and white" + misread},
      {"grey alpha.pam", pamFile("GRAYSCALE_ALPHA", 2, 255, alpha),
       inexact + "its pixels are grey, with alpha" + misread},
      {"rgb alpha.pam", pamFile("RGB_ALPHA", 4, 255, alpha), inexact + "its pixels are RGB, with alpha" + misread},
      {"ten bits.pam", pamFile("RGB", 3, 1023, [&](int x, int y, int i) { return rgb(x, y, i) * 4; }),
       inexact + "its samples run from 0 to 1023" + misread},
      {"four samples.pam", pamFile("RGB", 4, 255, alpha),
       inexact + "its pixels of RGB hold 4 samples, not 3" + misread},
      {"no type.pam", pamFile("", 3, 255, rgb), cannot + "its header does not say what its samples are)."},
      {"other type.pam", pamFile("YCbCr", 3, 255, rgb),
       cannot + "its samples are of a kind that Velantor does not know, \"YCbCr\")."},
  };
  for (const auto& [name, bytes, reason] : refused) {
    SCOPED_TRACE(name);
    expectNotOpened(name, bytes, reason);
  }
}

TEST_F(DocumentManagerTest, ATgaFileIsShownAsItStandsOrNotOpened) {
  // Colours of 5 bits a channel, which 16 bits hold as they are; fewer pixels than a colour map holds entries.
  const QImage rgb = generatePicture({9, 5}, [](int x, int y) { return qRgb(x * 24 + 8, y * 48 + 16, 200 - x * 16); });
  const QImage grey = generatePicture({9, 5}, [](int x, int) { return qRgb(x * 24, x * 24, x * 24); });
  // As ImageMagick, Pillow and gdk-pixbuf read them.
  const std::pair<const char*, TgaLayout> read[] = {
      {"bottom up.tga", {}},
      {"top down.tga", {.descriptor = 0x20}},
      {"alpha.tga", {.depth = 32, .descriptor = 0x20}},
  };
  for (const auto& [name, layout] : read) {
    SCOPED_TRACE(name);
    const std::string path = file(name, tgaFile(rgb, layout));
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_EQ(document_.image(), rgb);
    expectRefusal(path, "Velantor cannot write TGA files.");
  }

  const std::string cannot = "Velantor cannot read this kind of TGA file (";
  const std::string misread = "), and would show another picture than the file holds.";
  const std::tuple<const char*, std::string, std::string> refused[] = {
      {"runs.tga", tgaFile(rgb, {.type = 10}), cannot + "its pixels are stored in runs)."},
      {"grey.tga", tgaFile(grey, {.type = 3, .depth = 8}), cannot + "its pixels are grey)."},
      {"grey runs.tga", tgaFile(grey, {.type = 11, .depth = 8}), cannot + "its pixels are grey)."},
      {"mapped.tga", tgaFile(rgb, {.type = 1}), cannot + "its pixels are indexes into a colour map)."},
      {"15 bits.tga", tgaFile(rgb, {.depth = 15}), cannot + "its pixels are of 15 bits)."},
      {"no footer.tga", tgaFile(rgb, {.footer = false}),
       cannot + "it does not end in the footer of the format's second version, without which the decoder does not read "
                "it)."},
      {"16 bits.tga", tgaFile(rgb, {.depth = 16}),
       "Velantor cannot read this kind of TGA file exactly (its pixels are of 16 bits" + misread},
      {"id.tga", tgaFile(rgb, {.id = "a name"}),
       "Velantor cannot read this kind of TGA file exactly (an ID field stands in front of its pixels" + misread},
      {"unused map.tga", tgaFile(rgb, {.unusedMap = true}),
       "Velantor cannot read this kind of TGA file exactly (a colour map, which its pixels do not use, stands in "
       "front of them" +
           misread},
      {"right to left.tga", tgaFile(rgb, {.descriptor = 0x30}),
       "Velantor cannot read this kind of TGA file exactly (its rows are stored right to left" + misread},
      {"interleaved.tga", tgaFile(rgb, {.descriptor = 0x40}),
       "Velantor cannot read this kind of TGA file exactly (its rows are stored interleaved" + misread},
  };
  for (const auto& [name, bytes, reason] : refused) {
    SCOPED_TRACE(name);
    expectNotOpened(name, bytes, reason);
  }
}

TEST_F(DocumentManagerTest, AnEditThatAGreyOrBilevelFormatCannotHoldIsRefusedAtOk) {
  const QImage grey = generatePicture({40, 30}, [](int x, int) { return qRgb(x * 6, x * 6, x * 6); });
  const QImage bilevel =
      generatePicture({40, 30}, [](int x, int y) { return (x + 2 * y) % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); });
  // As a film in colour leaves them, and as one in black and white leaves the bilevel picture.
  const QImage tinted = generatePicture({40, 30}, [](int x, int) { return qRgb(x * 6, x * 6, x * 6 / 2); });
  const QImage toned = generatePicture({40, 30}, [](int x, int) { return qRgb(x * 6, x * 6, x * 6); });
  struct Case {
    std::string path;
    QImage unfit, fit;  ///< An edit that the format cannot hold, and one that it can.
    std::string reason;
  };
  const Case cases[] = {
      {picture("grey.pgm", grey), tinted, inverted(grey),
       "A PGM file holds only greys, so it cannot hold the film's colours."},
      {picture("bilevel.pbm", bilevel), toned, inverted(bilevel),
       "A PBM file holds one bit a pixel, black or white, so it cannot hold the edit's greys and colours."},
      {picture("bilevel.xbm", bilevel), tinted, inverted(bilevel),
       "An XBM file holds one bit a pixel, black or white, so it cannot hold the edit's greys and colours."},
  };
  for (const auto& [path, unfit, fit, reason] : cases) {
    SCOPED_TRACE(path);
    const std::string before = bytesOf(path);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_EQ(document_.refusal(), "");
    EXPECT_FALSE(document_.saveResult(unfit));
    EXPECT_EQ(document_.lastError(), reason);
    EXPECT_TRUE(bytesOf(path) == before);

    // No look, then one that the format holds.
    const QImage original = document_.image();
    for (const QImage& edit : {original, fit}) {
      ASSERT_TRUE(document_.saveResult(edit)) << document_.lastError();
      ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
      EXPECT_EQ(document_.image(), edit.convertToFormat(QImage::Format_RGB888));
    }
  }
}
