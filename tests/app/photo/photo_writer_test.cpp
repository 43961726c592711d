/*
 * Checks that `lostInNewFile()` names what a newly written file lacks of the photograph it was
 * made from, and stays silent about differences that do not matter. Each test prepares a file with
 * known metadata and reads it with `readPhoto()`. It then compares that photograph with the bytes
 * of a changed or differently stored file. The JPEG and PNG tests run lists of faults through
 * `expectFound()`; the others compare directly, and the last one also saves through `document_`.
 */
#include "app/photo/photo_writer.h"

#include <QColorSpace>
#include <QtEndian>
#include <functional>

#include "app/photo/photo_reader.h"
#include "base/files.h"
#include "photo_test.h"
#include "support/exiftool.h"

namespace {

/// A change that a faulty writer could make to a new file, and what of the photograph it would lose; empty where the
/// file still holds all of it.
struct Fault {
  std::string name;
  // Edits the file at the given path in place; `expectFound()` hands it a copy.
  std::function<void(const std::string& path)> change;
  // Compared as a whole with the answer of `lostInNewFile()`, so the wording and the order of the
  // tags count.
  std::string lost;
};

class LostInNewFileTest : public DocumentManagerTest {
 protected:
  /// Each fault made on a copy of the file, and what the copy is found to lose against the photograph read from it.
  void expectFound(const std::string& path, const std::vector<Fault>& faults) {
    // Read once, before any fault is made, so every copy is measured against the same untouched
    // photograph.
    const auto photo = readPhoto(path);
    ASSERT_TRUE(photo) << photo.error().message();
    for (const Fault& fault : faults) {
      SCOPED_TRACE(fault.name);
      // Written afresh from the original for each fault, so faults do not add up. The suffix is
      // kept: `camera.jpg` gives `copy.jpg`.
      const std::string copy = file("copy" + path.substr(path.rfind('.')), bytesOf(path));
      fault.change(copy);
      EXPECT_EQ(lostInNewFile(*photo, bytesOf(copy)), fault.lost);
    }
  }
};

auto withExifTool(QStringList arguments) {
  // The arguments are captured by value because the returned function outlives this call.
  return [arguments](const std::string& path) { exiftool(path, arguments); };
}

auto withBytes(std::function<void(std::string&)> change) {
  return [change](const std::string& path) {
    std::string bytes = bytesOf(path);
    change(bytes);
    // On failure this leaves only the lambda; `expectFound()` goes on to compare the copy as it
    // is.
    ASSERT_FALSE(velantor::replace_file(path, bytes));
  };
}

// The explicit length of 8 keeps the zero behind the name, where a plain literal would end. With
// the 22 characters after it, the data has 30 bytes.
const std::string maker_data = std::string("Pinhole\0", 8) + "settings of the camera";

TEST_F(LostInNewFileTest, FindsWhatAJpegFileLosesOrGainsButTheThumbnail) {
  const std::string profile = file("profile.icc", QColorSpace(QColorSpace::AdobeRgb).iccProfile().toStdString());
  const std::string thumbnail = picture("thumbnail.jpg", quarters().scaled(160, 120));
  const std::string other = picture("other.jpg", inverted(quarters()).scaled(160, 120));
  const std::string path = picture("camera.jpg");
  std::string bytes = bytesOf(path);
  // The maker's segment goes in as raw bytes first; ExifTool then adds its metadata to the
  // finished file.
  appendJpegSegment(bytes, '\xe4', maker_data);
  file("camera.jpg", bytes);
  exiftool(path, {"-EXIF:Artist=Ann", "-GPSLatitude=48.5", "-IFD1:XResolution=72",
                  "-ThumbnailImage<=" + QString::fromStdString(thumbnail), "-IPTC:Keywords=one", "-IPTC:Keywords=two",
                  "-XMP:Title=Dusk", "-Comment=Taken at dusk", "-ICC_Profile<=" + QString::fromStdString(profile)});
  // Makes sure that the thumbnail's directory and the comment were really written, as the faults
  // that remove them would otherwise change nothing.
  ASSERT_EQ(exiftool(path, {"-s3", "-IFD1:XResolution", "-Comment"}), "72\nTaken at dusk\n");

  // An added or altered tag is reported like a lost one. Up to three tags are spelled out here:
  // the fault in two groups touches six, so three are named and "3 more" counted. Replacing the
  // thumbnail's picture is no loss, but dropping the tags of its directory is.
  expectFound(
      path,
      {
          {"nothing changed", [](const std::string&) {}, ""},
          {"another thumbnail", withExifTool({"-ThumbnailImage<=" + QString::fromStdString(other)}), ""},
          {"an Exif tag changed", withExifTool({"-EXIF:Artist=Bob"}), "the photograph's Exif tag Image.Artist"},
          {"an Exif tag added", withExifTool({"-EXIF:Copyright=Bob"}), "the photograph's Exif tag Image.Copyright"},
          {"the orientation changed", withExifTool({"-EXIF:Orientation=3"}),
           "the photograph's Exif tag Image.Orientation"},
          {"the thumbnail's directory dropped", withExifTool({"-IFD1:all="}),
           "the photograph's Exif tags Thumbnail.ResolutionUnit, Thumbnail.XResolution and "
           "Thumbnail.YResolution"},
          {"tags of two groups lost", withExifTool({"-EXIF:Artist=", "-GPS:all=", "-IFD1:all="}),
           "the photograph's Exif tags GPSInfo.GPSLatitude, GPSInfo.GPSVersionID, Image.Artist and 3 more"},
          {"a keyword lost", withExifTool({"-IPTC:Keywords-=two"}), "the photograph's IPTC tag Application2.Keywords"},
          {"XMP changed", withExifTool({"-XMP:Title=Dawn"}), "the photograph's XMP data"},
          {"the comment lost", withExifTool({"-Comment="}), "the photograph's comment"},
          {"the profile lost", withExifTool({"-ICC_Profile="}), "the photograph's colour profile"},
          {"the JFIF density changed", withExifTool({"-JFIF:XResolution=300"}),
           "the JFIF header that states the photograph's resolution"},
          {"a maker's segment lost", withBytes([](std::string& file) {
             // The 4 bytes beyond the data are the marker and the length, so the whole segment
             // goes and the file stays well formed.
             file.erase(file.find(jpegSegment('\xe4', maker_data)), 4 + maker_data.size());
           }),
           "the data that cameras and other programs put into the photograph"},
      });
}

TEST_F(LostInNewFileTest, FindsWhatAPngFileLoses) {
  const std::string path = picture("texts.png");
  exiftool(path, {"-PNG:Title=Dusk", "-PNG:Author=Ann", "-EXIF:Artist=Ann", "-XMP:Rating=4"});
  // Only one of the two texts is removed, so the answer has to name the right one.
  expectFound(path,
              {
                  {"nothing changed", [](const std::string&) {}, ""},
                  {"a text lost", withExifTool({"-PNG:Author="}), "the photograph's text “Author”"},
                  {"the density changed", withExifTool({"-PNG:PixelsPerUnitX=5000"}), "the photograph's resolution"},
                  {"an Exif tag changed", withExifTool({"-EXIF:Artist=Bob"}), "the photograph's Exif tag Image.Artist"},
              });
}

TEST_F(LostInNewFileTest, TakesATiffFileWhosePixelsAreStoredAnotherWayButNotOneThatLosesATag) {
  const QStringList tags{"-EXIF:Artist=Ann", "-EXIF:ExposureTime=0.004", "-IPTC:Keywords=one", "-XMP:Title=Dusk"};
  const std::string path = folder_ + "plain.tif";
  writeTiff(path, detailedPicture(), 1);
  exiftool(path, tags);
  const std::string deflated = folder_ + "deflated.tif";
  // The same pixels and tags under another compression: the strips differ in size and position,
  // which must not count as a loss.
  writeTiff(deflated, detailedPicture(), 8);
  exiftool(deflated, tags);
  const auto photo = readPhoto(path);
  ASSERT_TRUE(photo) << photo.error().message();
  EXPECT_EQ(lostInNewFile(*photo, bytesOf(deflated)), "");
  // One case drops a tag and the other alters a value; both are reported by the name of the tag.
  for (const auto& [change, lost] : {std::pair{"-EXIF:Artist=", "the photograph's Exif tag Image.Artist"},
                                     {"-IPTC:Keywords=two", "the photograph's IPTC tag Application2.Keywords"}}) {
    exiftool(deflated, {change});
    EXPECT_EQ(lostInNewFile(*photo, bytesOf(deflated)), lost) << change;
    // Puts back what the case changed. The assignment replaces the keyword rather than adding one,
    // so the next case starts from the full set.
    exiftool(deflated, tags);
  }
}

/// A little-endian TIFF entry.
std::string entry(quint16 tag, quint16 type, quint32 count, quint32 value) {
  std::string bytes(12, '\0');
  qToLittleEndian(tag, bytes.data());
  qToLittleEndian(type, bytes.data() + 2);
  qToLittleEndian(count, bytes.data() + 4);
  // A value of up to 4 bytes stands in the entry itself: 0x00796e41 is stored as 41 6e 79 00, the
  // text "Any" with its zero.
  qToLittleEndian(value, bytes.data() + 8);
  return bytes;
}

TEST_F(LostInNewFileTest, ComparesExifDataThatExiv2CannotReadButForItsThumbnail) {
  // A header that is not TIFF's, and an uncompressed thumbnail of 4 x 3 pixels behind the two directories.
  const std::string first = std::string("\1\0", 2) + entry(0x010e, 2, 4, 0x00796e41) + std::string("\x1a\0\0\0", 4);
  // The header's 8 bytes and the first directory's 2 + 12 + 4 put this one at 26, or 0x1a. It
  // takes 2 + 8 x 12 + 4 = 102 bytes, so the pixels start at 128; 4 x 3 pixels of 3 bytes make 36.
  const std::string thumbnail = std::string("\x08\0", 2) + entry(0x0100, 3, 1, 4) + entry(0x0101, 3, 1, 3) +
                                entry(0x0102, 3, 1, 8) + entry(0x0103, 3, 1, 1) + entry(0x0106, 3, 1, 2) +
                                entry(0x0111, 4, 1, 0x1a + 102) + entry(0x0115, 3, 1, 3) + entry(0x0117, 4, 1, 36) +
                                std::string(4, '\0');
  const std::string block = std::string("II+\0\x08\0\0\0", 8) + first + thumbnail + std::string(36, '\x80');
  std::string bytes = bytesOf(picture("unreadable exif.jpg"));
  // Position 2 is right behind the marker that starts the file, in front of every other segment.
  bytes.insert(2, jpegSegment('\xe1', std::string("Exif\0\0", 6) + block));
  const std::string path = file("unreadable exif.jpg", bytes);
  const auto photo = readPhoto(path);
  ASSERT_TRUE(photo) << photo.error().message();

  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  const std::string saved = bytesOf(path);
  const std::size_t at = saved.find("II+");
  ASSERT_NE(at, std::string::npos);
  // The picture was saved unaltered, and the block comes back byte for byte, its thumbnail
  // included.
  EXPECT_EQ(saved.substr(at, block.size()), block);
  // Drawn into, the thumbnail is found to be another one.
  std::string drawn = saved;
  // The pixels are the last 36 bytes of the block, so only they are overwritten and both
  // directories stay as they were.
  std::fill_n(drawn.begin() + static_cast<std::ptrdiff_t>(at + block.size() - 36), 36, '\x10');
  EXPECT_EQ(lostInNewFile(*photo, drawn), "");

  std::string changed = drawn;
  // Alters one letter of the text in the first directory. The thumbnail differs here as well, but
  // the check before has shown that this alone is not reported. The answer names the Exif data as
  // a whole, not a tag.
  changed[at + block.find("Any")] = 'a';
  EXPECT_EQ(lostInNewFile(*photo, changed), "the photograph's Exif data");
}

}  // namespace
