#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "photo_test.h"
#include "support/libjpeg_coding.h"
#include "support/pictures.h"

// JPEG files whose decoder fills in a part of the picture without a word, which the file's own account of its scans
// and tables shows missing: the picture loads for the user to look at, and OK refuses.

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr std::string_view damage = "Part of the picture is damaged or missing";

using Coding = velantor::test::JpegCoding;

std::string encoded(const QImage& rgb, const Coding& coding) { return velantor::test::libjpegEncoded(rgb, coding); }

/// Where each scan's segment begins. In coded data a 0xff is followed by 0 or a restart marker, never by a scan's.
std::vector<std::size_t> scanStarts(const std::string& jpeg) {
  std::vector<std::size_t> starts;
  for (std::size_t at = jpeg.find("\xff\xda"); at != std::string::npos; at = jpeg.find("\xff\xda", at + 2))
    starts.push_back(at);
  return starts;
}

/// The first `count` scans, and the end marker.
std::string firstScans(const std::string& jpeg, std::size_t count) {
  return jpeg.substr(0, scanStarts(jpeg).at(count)) + "\xff\xd9";
}

/// Cut within the last scan at `percent` of its coded data, and the end marker after it.
std::string lastScanCut(const std::string& jpeg, int percent) {
  const std::size_t start = scanStarts(jpeg).back(), end = jpeg.rfind("\xff\xd9");
  return jpeg.substr(0, start + (end - start) * percent / 100) + "\xff\xd9";
}

/// The file with its frame's components numbered `ids` in their order, and its scans naming them so.
std::string renumbered(std::string jpeg, std::string_view ids) {
  const std::size_t frame = jpeg.find("\xff\xc0") + 10;  // The first component's identifier.
  std::string old;
  for (std::size_t i = 0; i < ids.size(); ++i) old += std::exchange(jpeg[frame + 3 * i], ids[i]);
  for (const std::size_t scan : scanStarts(jpeg)) {
    for (int i = 0; i < jpeg[scan + 4]; ++i) {
      char& id = jpeg[scan + 5 + 2 * i];
      id = ids[old.find(id)];
    }
  }
  return jpeg;
}

/// The three components of YCbCr, each in a scan of its own.
const std::vector<jpeg_scan_info> separate_scans = {
    {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};

/// A script as cjpeg's -scans takes it: every band in two or three passes, the chroma's DC with the luma's.
const std::vector<jpeg_scan_info> own_script = {
    {3, {0, 1, 2}, 0, 0, 0, 2}, {1, {0}, 1, 9, 0, 1},  {1, {0}, 10, 63, 0, 1}, {3, {0, 1, 2}, 0, 0, 2, 1},
    {1, {1}, 1, 63, 0, 0},      {1, {2}, 1, 63, 0, 0}, {1, {0}, 1, 63, 1, 0},  {3, {0, 1, 2}, 0, 0, 1, 0}};

}  // namespace

TEST_F(DocumentManagerTest, AJpegOfAnyCodingThatLibjpegWritesComesBackWhole) {
  const QImage photo = detailedPicture();
  const std::pair<const char*, Coding> codings[] = {
      {"baseline", {}},
      {"progressive", {.progressive = true}},
      {"own script", {.scans = own_script, .fullChroma = true}},
      {"separate scans", {.scans = separate_scans}},
      {"arithmetic", {.arithmetic = true}},
      {"arithmetic progressive", {.arithmetic = true, .progressive = true, .fullChroma = true}},
      {"arithmetic restarts", {.arithmetic = true, .restartRows = 1}},
      {"grey progressive", {.progressive = true, .space = JCS_GRAYSCALE}},
      {"cmyk", {.space = JCS_CMYK}},
  };
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [name, coding] : codings) files.emplace_back(name, encoded(photo, coding));
  // Its black numbered as its cyan: libjpeg gives the fourth place of a scan of all four to the fourth component.
  files.emplace_back("cmyk 1, 2, 3, 1", renumbered(encoded(photo, {.space = JCS_CMYK}), "\1\2\3\1"));
  for (const auto& [name, jpeg] : files) {
    SCOPED_TRACE(name);
    const std::string path = file(name + ".jpg", jpeg);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_EQ(document_.refusal(), "");
    EXPECT_TRUE(document_.saveResult(document_.image())) << document_.lastError();
  }
  // A flat picture's arithmetic-coded data ends in the zeros of its last blocks, which the encoder leaves out.
  const std::string flat =
      file("flat.jpg", encoded(flatPicture({640, 480}, Qt::white), {.arithmetic = true, .progressive = true}));
  ASSERT_TRUE(document_.loadImage(flat)) << document_.lastError();
  EXPECT_EQ(document_.refusal(), "");
}

TEST_F(DocumentManagerTest, AJpegWhoseScansOrTablesLeaveOutPartOfThePictureLoadsAndIsNotWrittenOver) {
  const QImage photo = noisePicture({256, 192});
  const QImage detailed = detailedPicture();  // Zeros in place of the data of noise are coded data that cannot be.
  const std::string separate = encoded(photo, {.scans = separate_scans});
  const std::vector<std::size_t> scans = scanStarts(separate);
  ASSERT_EQ(scans.size(), 3u);
  const std::string progressive = encoded(photo, {.progressive = true});
  ASSERT_EQ(scanStarts(progressive).size(), 10u);
  // A scan that names 1 alone libjpeg gives to the first component of that number, so that it codes the cyan twice
  // and leaves the black at 0.
  const std::vector<jpeg_scan_info> cmyk_scans = {
      {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}, {1, {3}, 0, 63, 0, 0}};
  const std::string cmykSeparate = renumbered(encoded(photo, {.scans = cmyk_scans, .space = JCS_CMYK}), "\1\2\3\1");
  std::string zeroTable = encoded(photo, {});
  zeroTable[zeroTable.find("\xff\xdb") + 5 + 10] = '\0';  // The 11th entry of the first table, behind its number.

  struct Case {
    const char* name;
    std::string file;
    const char* words;
  };
  const Case damaged[] = {
      {"a component dropped", separate.substr(0, scans[1]) + separate.substr(scans[2]), "no scan codes component 2"},
      {"the first scan of 10", firstScans(progressive, 1), "no scan codes coefficient 1 of component 1)"},
      {"the first 3 scans", firstScans(progressive, 3), "no scan codes coefficient 6 of component 1)"},
      {"the first 9 scans", firstScans(progressive, 9), "coefficient 1 of component 1 to its last bit"},
      {"cmyk 1, 2, 3, 1 in separate scans", cmykSeparate, "no scan codes component 4"},
      {"a table of a zero", zeroTable, "quantization table 0 holds a zero"},
      {"arithmetic cut", lastScanCut(encoded(detailed, {.arithmetic = true}), 60),
       "the arithmetic-coded data of scan 1 ends before its last block"},
      {"arithmetic restarts cut", lastScanCut(encoded(photo, {.arithmetic = true, .restartRows = 4}), 90),
       "the arithmetic-coded data of scan 1 ends before its last block"},
      {"arithmetic progressive cut", lastScanCut(encoded(photo, {.arithmetic = true, .progressive = true}), 60),
       "the arithmetic-coded data of scan 10 ends before its last block"},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".jpg", c.file);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    EXPECT_THAT(document_.refusal(), HasSubstr(c.words));
    EXPECT_THAT(document_.refusal(), Not(HasSubstr("the decoder says")));  // libjpeg itself has no word for it.
    expectRefusal(path, std::string(damage));
  }
}

TEST_F(DocumentManagerTest, AJpegWhoseFrameNamesATablePastTheFourThatThereCanBeIsRefusedAsTheDecoderRefusesIt) {
  std::string jpeg = encoded(detailedPicture(), {});
  const std::size_t frame = jpeg.find("\xff\xc0");
  jpeg[frame + 4 + 8] = '\x0b';  // The first component's table, behind its identifier and sampling.
  const std::string path = file("table 11.jpg", jpeg);
  EXPECT_FALSE(document_.loadImage(path));
  EXPECT_EQ(bytesOf(path), jpeg);
}

// libjpeg decodes neither samples of 12 bits nor lossless or hierarchical frames, and says so where it reads the frame:
// the words say which, not that the file is damaged. A precision that JPEG does not have is damage.
TEST_F(DocumentManagerTest, AJpegOfAKindThatLibjpegDoesNotDecodeIsRefusedSayingWhich) {
  const std::string baseline = encoded(detailedPicture(), {}),
                    progressive = encoded(detailedPicture(), {.progressive = true});
  const auto framed = [](std::string jpeg, const std::string& frame, char marker, char precision) {
    const std::size_t at = jpeg.find(frame);
    jpeg[at + 1] = marker;
    jpeg[at + 4] = precision;
    return jpeg;
  };
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"12 bits", framed(baseline, "\xff\xc0", '\xc1', 12), "as 12-bit samples"},
      {"12 bits progressive", framed(progressive, "\xff\xc2", '\xc2', 12), "as 12-bit samples"},
      {"lossless", framed(baseline, "\xff\xc0", '\xc3', 8), "in lossless coding"},
      {"lossless of 12 bits", framed(baseline, "\xff\xc0", '\xc3', 12), "in lossless coding"},
      {"hierarchical", framed(baseline, "\xff\xc0", '\xc5', 8), "in hierarchical coding"},
      {"arithmetic lossless", framed(baseline, "\xff\xc0", '\xcb', 8), "in lossless coding"},
  };
  for (const auto& [name, jpeg, how] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file(std::string(name) + ".jpg", jpeg);
    EXPECT_FALSE(document_.loadImage(path));
    EXPECT_EQ(document_.lastError(),
              "The JPEG file holds its pixels " + std::string(how) + ", which cannot be decoded.");
    EXPECT_EQ(bytesOf(path), jpeg);
  }
  const std::string path = file("16 bits.jpg", framed(baseline, "\xff\xc0", '\xc1', 16));
  EXPECT_FALSE(document_.loadImage(path));
  EXPECT_EQ(document_.lastError(), "The file is damaged, or is not a picture in a known format.");
}
