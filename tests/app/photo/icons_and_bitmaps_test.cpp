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
    directory += little(std::uint16_t{1}) + little(std::uint16_t{32}) + little(std::uint32_t(picture.data.size())) +
                 little(std::uint32_t(6 + 16 * pictures.size() + data.size()));
    data += picture.data;
  }
  return directory + data;
}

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
    EXPECT_FALSE(document_.loadImage(file(name, bytes)));
    EXPECT_EQ(document_.lastError(), "The file holds several pictures, and only one could be saved.");
    EXPECT_EQ(bytesOf(folder_ + name), bytes);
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
