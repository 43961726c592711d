#include "photo_test.h"
#include "support/pictures.h"

// PGM, PBM and XBM files, which hold fewer colours than an edit may, and the TGA and PAM files that the decoders read
// in part: the editor tells what a file cannot hold, or what it cannot read, in place of writing or showing another
// picture.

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
