#include "app/photo/document_manager.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <filesystem>
#include <functional>
#include <opencv2/imgcodecs.hpp>

#include "app/photo/opencv_reader.h"
#include "base/files.h"
#include "photo_test.h"
#include "support/app_test.h"
#include "support/exiftool.h"
#include "support/memory.h"
#include "support/pictures.h"
#include "support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::HasSubstr;

/// What each Exif orientation makes of "RGBW", by the standard's table of where row 0 and column 0 lie.
constexpr const char* upright_looks[] = {"", "RGBW", "GRWB", "WBGR", "BWRG", "RBGW", "BRWG", "WGBR", "GWRB"};

class EveryFormatTest : public DocumentManagerTest, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(, EveryFormatTest, testing::Values("jpg", "png", "tif", "webp"),
                         [](const auto& info) { return info.param; });

TEST_P(EveryFormatTest, KeepsMetadataProfileAndResolution) {
  // Longer than one JPEG segment, and with a tail that no colour management would write again.
  QByteArray profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile().leftJustified(70'000, 'x');
  qToBigEndian<quint32>(profile.size(), profile.data());
  const std::string profilePath = file("profile.icc", profile.toStdString());
  QImage source = quarters();
  source.setDotsPerMeterX(11811);
  source.setDotsPerMeterY(9449);
  const std::string path = picture("фото 1." + GetParam(), source);
  exiftool(path, {"-EXIF:Artist=Ann", "-EXIF:ExposureTime=0.004", "-GPSLatitude=48.5", "-IPTC:Keywords=one",
                  "-IPTC:Keywords=two", "-XMP:Title=Закат", "-XMP:Rating=4",
                  "-ICC_Profile<=" + QString::fromStdString(profilePath)});
  const QStringList query{"-s3",          "-EXIF:Artist",   "-EXIF:ExposureTime",
                          "-GPSLatitude", "-IPTC:Keywords", "-XMP:Title",
                          "-XMP:Rating",  "-Warning"};
  const QByteArray before = exiftool(path, query);
  ASSERT_TRUE(before.startsWith("Ann\n0.004\n48.5\n") && before.endsWith("Закат\n4\n")) << before.data();

  ASSERT_TRUE(document_.loadImage(path));
  QImage result = inverted(quarters());
  result.setColorSpace(QColorSpace::SRgb);  // As renders are tagged.
  ASSERT_TRUE(document_.saveResult(result)) << document_.lastError();

  EXPECT_EQ(look(storedPixels(path)), "CMYK");
  EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString());
  EXPECT_TRUE(exiftool(path, {"-b", "-ICC_Profile"}) == profile);
  EXPECT_EQ(storedPixels(path).colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
  if (GetParam() == "webp") return;  // It has no resolution of its own.
  EXPECT_NEAR(storedPixels(path).dotsPerMeterX(), 11811, 1);
  EXPECT_NEAR(storedPixels(path).dotsPerMeterY(), 9449, 1);
}

TEST_P(EveryFormatTest, ShowsEveryOrientationUprightAndStoresItAsItWas) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const std::string path = picture("turned." + GetParam());
    exiftool(path, {"-EXIF:Orientation=" + QString::number(orientation)});
    EXPECT_EQ(look(decodeWithOpenCv(bytesOf(path), orientationFromExif(orientation))), "RGBW");

    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(look(document_.image()), upright_looks[orientation]);
    EXPECT_EQ(document_.image().width(), orientation < 5 ? 48 : 32);
    EXPECT_EQ(exiftool(path, {"-s3", "-EXIF:Orientation", "-ImageSize"}),
              QByteArray::number(orientation) + "\n48 32\n");
    ASSERT_TRUE(document_.loadImage(path));
    EXPECT_EQ(look(document_.image()), upright_looks[orientation]);
  }
}

TEST_F(DocumentManagerTest, KeepsTheExifBlockByteForByteSoThatMakerNotesStayValid) {
  for (const char* name : {"camera.jpg", "camera.png"}) {
    const std::string path = picture(name);
    exiftool(path, {"-EXIF:Make=Pinhole", "-EXIF:LensModel=None", "-GPSLatitude=48.5"});
    const QByteArray block = exiftool(path, {"-b", "-EXIF"});
    ASSERT_TRUE(block.contains("Pinhole") && loadAndSave(path));
    EXPECT_TRUE(exiftool(path, {"-b", "-EXIF"}) == block) << name;
  }
}

/// A camera's Exif block, little-endian, of what Exiv2 would write otherwise: a first directory that tells the
/// photometric interpretation, which it leaves out where that is not a TIFF file's, and a maker note whose value lies
/// behind its directory, at an offset from the block's start that would point elsewhere in a block laid out anew.
std::string cameraExifBlock() {
  const auto u16 = [](std::uint16_t value) { return std::string{char(value & 0xff), char(value >> 8)}; };
  const auto u32 = [&](std::uint32_t value) { return u16(value & 0xffff) + u16(value >> 16); };
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, const std::string& value) {
    return u16(tag) + u16(type) + u32(count) + value;
  };
  constexpr std::uint16_t ascii = 2, short_type = 3, long_type = 4, undefined = 7;
  const std::string make("Canon\0", 6), imageType("Pinhole camera\0\0", 16);
  constexpr std::uint32_t make_at = 8 + 2 + 3 * 12 + 4, exif_at = make_at + 6, note_at = exif_at + 2 + 12 + 4;
  const std::string note = u16(1) + entry(0x0006, ascii, 16, u32(note_at + 2 + 12 + 4)) + u32(0) + imageType;
  return std::string("II*\0", 4) + u32(8) + u16(3) + entry(0x0106, short_type, 1, u16(2) + u16(0)) +
         entry(0x010f, ascii, 6, u32(make_at)) + entry(0x8769, long_type, 1, u32(exif_at)) + u32(0) + make + u16(1) +
         entry(0x927c, undefined, static_cast<std::uint32_t>(note.size()), u32(note_at)) + u32(0) + note;
}

TEST_F(DocumentManagerTest, AWebpFileKeepsItsExifBlockByteForByte) {
  const std::string block = cameraExifBlock();
  const std::string blockFile = file("block.exif", block);
  // The chunk holds the block alone, or behind the "Exif\0\0" of a JPEG segment, as some programs write it.
  for (const bool lead : {false, true}) {
    SCOPED_TRACE(lead);
    std::string path = picture("camera.webp");
    exiftool(path, {"-EXIF<=" + QString::fromStdString(blockFile)});
    ASSERT_TRUE(exiftool(path, {"-b", "-EXIF"}).toStdString() == block);
    if (lead) {
      std::string bytes = bytesOf(path);
      const std::size_t chunk = bytes.find("EXIF");
      ASSERT_EQ(qFromLittleEndian<quint32>(&bytes[chunk + 4]), block.size());
      bytes.insert(chunk + 8, "Exif\0\0", 6);
      qToLittleEndian<quint32>(static_cast<quint32>(block.size() + 6), &bytes[chunk + 4]);
      qToLittleEndian<quint32>(qFromLittleEndian<quint32>(&bytes[4]) + 6, &bytes[4]);
      path = file("camera.webp", bytes);
    }
    const QStringList query{"-a", "-G1", "-s", "-EXIF:all", "-MakerNotes:all", "-Warning"};
    const QByteArray before = exiftool(path, query);
    ASSERT_TRUE(before.contains("Pinhole camera") && before.contains("PhotometricInterpretation"));
    ASSERT_EQ(before.contains("Improper EXIF header"), lead);

    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_TRUE(exiftool(path, {"-b", "-EXIF"}).toStdString() == block);
    EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString());
    EXPECT_EQ(exiftool(path, {"-s3", "-WebP_Flags"}), "8\n");  // The extended header announces the Exif data alone.
  }
}

TEST_F(DocumentManagerTest, RefusesAJpegFileNamedForAFormatWithNoPlaceForItsPhotoshopResources) {
  const std::string jpeg = picture("camera.jpg");
  exiftool(jpeg, {"-IPTC:Keywords=one", "-EXIF:Artist=Ann"});
  // The name decides the format that is written. A PNG file holds the IPTC data, but no other resource.
  const std::string iptc = file("iptc.png", bytesOf(jpeg));
  ASSERT_TRUE(loadAndSave(iptc)) << document_.lastError();
  EXPECT_EQ(exiftool(iptc, {"-s3", "-FileType", "-IPTC:Keywords", "-EXIF:Artist"}), "PNG\none\nAnn\n");

  std::string bytes = bytesOf(jpeg);
  // Photoshop's resolution, in front of the IPTC data.
  const std::string resolution = std::string("8BIM\x03\xed\0\0\0\0\0\x10", 12) + std::string(16, '\x01');
  const std::size_t at = bytes.find("\xff\xed");
  const std::size_t length = qFromBigEndian<quint16>(&bytes[at + 2]);
  std::string blocks = bytes.substr(at + 4, length - 2);
  blocks.insert(blocks.find("8BIM"), resolution);
  bytes.replace(at, 2 + length, jpegSegment('\xed', blocks));
  const std::string path = file("resources.png", bytes);
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  expectRefusal(path, "In the new PNG file, the photograph's Photoshop resources would be lost or changed.");
}

TEST_F(DocumentManagerTest, KeepsXmpBeyondOneJpegSegmentAndTheTextsOfAPng) {
  const std::pair<const char*, QStringList> cases[] = {
      {"long.jpg", {"-XMP:Description=" + QString(100'000, 'x'), "-XMP:Rating=4"}},
      {"texts.png", {"-PNG:Copyright=Ann", "-PNG:Description=Dusk", "-PNG:Title-ru=Закат"}},
      {"both.png", {"-PNG:Author=Ann", "-XMP:Rating=4", "-IPTC:Keywords=one"}},
  };
  for (const auto& [name, tags] : cases) {
    const std::string path = picture(name);
    exiftool(path, tags);
    const QStringList query{"-a",      "-s3",     "-Description", "-Rating", "-Copyright",
                            "-Title*", "-Author", "-Keywords",    "-Warning"};
    const QByteArray before = exiftool(path, query);
    ASSERT_GE(before.count('\n'), tags.size());
    // The picture as Qt's reader gave it, with the texts that it read.
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString()) << name;
  }
}

/// A second XMP packet, with keywords.
const std::string subjectPacket =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
    "xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:subject><rdf:Bag><rdf:li>one</rdf:li>"
    "<rdf:li>two</rdf:li></rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>"
    "<?xpacket end='w'?>";

/// Damaged or unusual metadata that other programs write or read, with how each is made from a picture that ExifTool
/// has tagged.
struct MetadataCase {
  std::string name;
  QStringList tags;
  std::function<void(std::string&)> change = [](std::string&) {};
};

void PrintTo(const MetadataCase& metadataCase, std::ostream* out) { *out << metadataCase.name; }

class UnusualMetadataTest : public DocumentManagerTest, public testing::WithParamInterface<MetadataCase> {};

const MetadataCase unusual_metadata[] = {
    {"damaged text.png",
     {"-PNG:Title=Dusk", "-PNG:Author=Ann", "-PNG:Copyright=Ann", "-EXIF:Make=Pinhole", "-XMP-dc:Rights=Mine"},
     [](std::string& file) { insertPngChunk(file, "tEXt", "Keyword without its separator"); }},
    {"damaged xmp.tif",
     {"-EXIF:Artist=Ann", "-IPTC:Keywords=one", "-XMP-dc:Rights=Mine"},
     [](std::string& file) { file.replace(file.find("</rdf:RDF>"), 10, "</rdf:RDX>"); }},
    {"split iptc.jpg",
     {"-IPTC:Keywords=one", "-IPTC:Keywords=two", "-IPTC:Caption-Abstract=" + QString(300, 'c')},
     [](std::string& file) {
       // As Photoshop splits a long resource block: each part has its own signature.
       const std::string signature("Photoshop 3.0\0", 14);
       const std::size_t at = file.find("\xff\xed");
       const std::size_t length = qFromBigEndian<quint16>(&file[at + 2]);
       const std::string blocks = file.substr(at + 4 + signature.size(), length - 2 - signature.size());
       file.replace(at, 2 + length,
                    jpegSegment('\xed', signature + blocks.substr(0, 100)) +
                        jpegSegment('\xed', signature + blocks.substr(100)));
     }},
    {"two packets.jpg",
     {"-XMP-dc:Title=Dusk", "-EXIF:Artist=Ann"},
     [](std::string& file) {
       appendJpegSegment(file, '\xe1', std::string("http://ns.adobe.com/xap/1.0/\0", 29) + subjectPacket);
     }},
    {"two packets and a typed text.jpg",
     {"-XMP-photoshop:Headline=type=portrait", "-XMP-dc:Title=Dusk", "-EXIF:Artist=Ann"},
     [](std::string& file) {
       // Exiv2 takes a text that begins with "type=" for a typed value, and throws on the type.
       appendJpegSegment(file, '\xe1', std::string("http://ns.adobe.com/xap/1.0/\0", 29) + subjectPacket);
     }},
    {"two packets and a typed text.png",
     {"-XMP-photoshop:Headline=type=portrait", "-EXIF:Artist=Ann"},
     [](std::string& file) {
       insertPngChunk(file, "iTXt", std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + subjectPacket);
     }},
    {"named profile.png",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       const QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
       insertPngChunk(file, "iCCP", std::string("icc\0\0", 5) + qCompress(profile).mid(4).toStdString());
     }},
    {"colours.tif",
     {"-EXIF:WhitePoint=0.3127 0.329", "-EXIF:PrimaryChromaticities=0.64 0.33 0.3 0.6 0.15 0.06", "-EXIF:Artist=Ann"}},
    {"iptc in the second set.jpg",
     {"-IPTC:Keywords=one", "-IPTC:By-line=Ann"},
     [](std::string& file) {
       // Photoshop's resolution, in a set of resource blocks of its own in front.
       const std::string resolution = std::string("8BIM\x03\xed\0\0\0\0\0\x10", 12) + std::string(16, '\x01');
       file.insert(file.find("\xff\xed"), jpegSegment('\xed', std::string("Photoshop 3.0\0", 14) + resolution));
     }},
    {"colours.png",
     {"-PNG:Gamma=2.2", "-EXIF:Artist=Ann"},
     [](std::string& file) {
       std::string primaries;  // White, red, green and blue, in 100,000ths.
       for (const quint32 value : {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}) {
         primaries += std::string(4, '\0');
         qToBigEndian(value, primaries.data() + primaries.size() - 4);
       }
       insertPngChunk(file, "cHRM", primaries);
     }},
    {"malformed unit.tif", {"-EXIF:XResolution=300", "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=0"}},
    {"malformed unit.jpg", {"-JFIF:all=", "-EXIF:XResolution=300", "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=0"}},
};
INSTANTIATE_TEST_SUITE_P(, UnusualMetadataTest, testing::ValuesIn(unusual_metadata), [](const auto& info) {
  std::string name = info.param.name;
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

TEST_P(UnusualMetadataTest, ComesBackAsExifToolReadsIt) {
  const std::string path = picture(GetParam().name);
  exiftool(path, GetParam().tags);
  std::string bytes = bytesOf(path);
  GetParam().change(bytes);
  file(GetParam().name, bytes);
  const QJsonObject before = metadataOf(path);
  ASSERT_GE(before.size(), GetParam().tags.size()) << QJsonDocument(before).toJson().data();

  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  ASSERT_TRUE(document_.saveResult(inverted(quarters()))) << document_.lastError();
  EXPECT_EQ(look(storedPixels(path)), "CMYK");
  EXPECT_EQ(QJsonDocument(metadataOf(path)).toJson().toStdString(), QJsonDocument(before).toJson().toStdString());
}

TEST_F(DocumentManagerTest, APropertyInTwoXmpPacketsKeepsBothValues) {
  const std::string path = picture("two subjects.jpg");
  exiftool(path, {"-XMP-dc:Subject=three", "-XMP-dc:Title=Dusk"});
  std::string bytes = bytesOf(path);
  appendJpegSegment(bytes, '\xe1', std::string("http://ns.adobe.com/xap/1.0/\0", 29) + subjectPacket);
  file("two subjects.jpg", bytes);
  // Each repeated tag on a line of its own, which ExifTool's JSON would fold into one.
  const QStringList query{"-args", "-a", "-G1", "-XMP:all", "-Warning"};
  const QByteArray before = exiftool(path, query);
  ASSERT_TRUE(before.contains("-XMP-dc:Subject=three\n") && before.contains("-XMP-dc:Subject=one, two\n"))
      << before.data();

  ASSERT_TRUE(document_.loadImage(path) && document_.saveResult(inverted(quarters()))) << document_.lastError();
  EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString());
}

TEST_F(DocumentManagerTest, AJpegComesBackWithFullChromaWithinOneLevel) {
  const std::string path = picture("detail.jpg", detailedPicture());
  exiftool(path, {"-EXIF:Artist=Ann", "-IPTC:Keywords=one", "-XMP-dc:Rights=Mine"});
  const QJsonObject tags = metadataOf(path);
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  EXPECT_EQ(QJsonDocument(metadataOf(path)).toJson().toStdString(), QJsonDocument(tags).toJson().toStdString());
  EXPECT_EQ(exiftool(path, {"-s3", "-YCbCrSubSampling", "-JFIF:XResolution"}), "1 1\n96\n");
  const QImage saved = storedPixels(path).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(saved.size(), document_.image().size());
  EXPECT_LT(meanDifference(saved, document_.image()), 1.0);
}

TEST_F(DocumentManagerTest, ATiffKeepsItsCompressionWhereItIsLosslessAndIsDeflatedWhereItWasNot) {
  const QImage source = detailedPicture();
  // The Compression tag before and after: none, LZW, Deflate, the old code of Deflate, PackBits, JPEG.
  const std::pair<int, int> cases[] = {{1, 1}, {5, 5}, {8, 8}, {32946, 8}, {32773, 32773}, {7, 8}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    const std::string path = folder_ + "compressed" + std::to_string(before) + ".tif";
    writeTiff(path, source, before);
    exiftool(path, {"-EXIF:Artist=Ann", "-IPTC:Keywords=one", "-XMP-dc:Rights=Mine", "-EXIF:WhitePoint=0.3127 0.329"});
    ASSERT_EQ(exiftool(path, {"-s3", "-Compression"}), QByteArray::number(before) + "\n");
    QJsonObject tags = metadataOf(path);
    for (const char* strips :
         {"IFD0:JPEGTables", "IFD0:PreviewImage", "IFD0:PreviewImageStart", "IFD0:PreviewImageLength"}) {
      tags.remove(strips);  // ExifTool's names for the JPEG data of the pixels.
    }
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(exiftool(path, {"-s3", "-Compression", "-Warning"}), QByteArray::number(after) + "\n");
    EXPECT_EQ(QJsonDocument(metadataOf(path)).toJson().toStdString(), QJsonDocument(tags).toJson().toStdString());
    const QImage saved = storedPixels(path).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(meanDifference(saved, document_.image()), 0);
  }
}

TEST_F(DocumentManagerTest, APngComesBackCompressedAndUnchanged) {
  // 480 x 320 in four flat colours: 460,800 bytes of pixels, which deflate to a few hundred.
  const QImage source = quarters().scaled(480, 320);
  const std::string path = picture("flat.png", source);
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  EXPECT_LT(fs::file_size(path), 20'000u);
  EXPECT_EQ(storedPixels(path).convertToFormat(QImage::Format_RGB888), source);
}

TEST_F(DocumentManagerTest, InventsNoProfileAndTakesACamerasResolutionFromExif) {
  const std::string path = picture("camera.jpg");
  exiftool(path, {"-JFIF:all=", "-EXIF:XResolution=350", "-EXIF:YResolution=350", "-EXIF:ResolutionUnit=2"});
  ASSERT_TRUE(loadAndSave(path));
  EXPECT_EQ(exiftool(path, {"-s3", "-JFIF:XResolution", "-EXIF:XResolution", "-ICC_Profile:all"}), "350\n");
}

TEST_F(DocumentManagerTest, ATiffResolutionWithoutAUnitGainsNone) {
  const std::string path = folder_ + "no unit.tif";
  writeTiff(path, quarters(), 1);
  exiftool(path, {"-XResolution=300", "-YResolution=200", "-Artist=Ann"});
  const QStringList query{"-s3", "-XResolution", "-YResolution", "-ResolutionUnit"};
  ASSERT_EQ(exiftool(path, query), "300\n200\n");
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  EXPECT_EQ(exiftool(path, query), "300\n200\n");
}

TEST_F(DocumentManagerTest, ADensityWithoutAUnitComesBackAsItWas) {
  struct Case {
    std::string name;
    QStringList density;
  };
  const Case cases[] = {
      {"square.jpg", {"-JFIF:ResolutionUnit=0", "-JFIF:XResolution=1", "-JFIF:YResolution=1"}},
      {"unreduced.jpg", {"-JFIF:ResolutionUnit=0", "-JFIF:XResolution=180", "-JFIF:YResolution=180"}},
      {"no density.jpg",
       {"-JFIF:ResolutionUnit=0", "-JFIF:XResolution=0", "-JFIF:YResolution=0", "-EXIF:XResolution=300",
        "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=2"}},
      {"wide.jpg",
       {"-JFIF:ResolutionUnit=0", "-JFIF:XResolution=2", "-JFIF:YResolution=1", "-EXIF:XResolution=300",
        "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=2"}},
      {"square.png", {"-PNG-pHYs:PixelUnits=0", "-PNG-pHYs:PixelsPerUnitX=1", "-PNG-pHYs:PixelsPerUnitY=1"}},
      {"tall.png", {"-PNG-pHYs:PixelUnits=0", "-PNG-pHYs:PixelsPerUnitX=3", "-PNG-pHYs:PixelsPerUnitY=4"}},
  };
  const QStringList query{"-a", "-s3", "-JFIF:all", "-PNG-pHYs:all", "-EXIF:XResolution", "-Warning"};
  for (const auto& [name, density] : cases) {
    SCOPED_TRACE(name);
    const std::string path = picture(name);
    exiftool(path, density);
    const QByteArray before = exiftool(path, query);
    ASSERT_GE(before.count('\n'), 3);
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString());
  }
}

// A file named .jpg is written as JPEG whatever it held. Its JFIF header states the density that the file stated, in
// its header or in Exif, and where it stated none only the shape of the pixels: square, without a unit.
TEST_F(DocumentManagerTest, AFileWrittenAsJpegStatesTheDensityThatItStatedOrNone) {
  const auto withoutPhys = [](std::string png) {
    const std::size_t type = png.find("pHYs");
    return png.erase(type - 4, 4 + 4 + 9 + 4);  // Its length, type, data and checksum.
  };
  const std::string png = bytesOf(picture("96 dpi.png"));
  ASSERT_EQ(exiftool(folder_ + "96 dpi.png", {"-n", "-s3", "-PNG-pHYs:all"}), "3780\n3780\n1\n");
  const std::string plain = withoutPhys(png);
  file("exif.png", plain);
  exiftool(folder_ + "exif.png", {"-EXIF:XResolution=300", "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=2"});
  file("300 dpi.png", png);
  exiftool(folder_ + "300 dpi.png", {"-PNG-pHYs:PixelsPerUnitX=11811", "-PNG-pHYs:PixelsPerUnitY=11811"});
  writeTiff(folder_ + "plain.tif", quarters(), 1);
  std::string bmp = bytesOf(picture("zero.bmp"));
  bmp.replace(38, 8, std::string(8, '\0'));  // Its pixels a metre along the rows and the columns.
  const std::tuple<std::string, std::string, const char*> cases[] = {
      {"png without density", plain, "0\n1\n1\n"},
      {"png of 96 dpi", png, "1\n96\n96\n"},
      {"png of 300 dpi", bytesOf(folder_ + "300 dpi.png"), "1\n300\n300\n"},
      {"png of 300 dpi in exif", bytesOf(folder_ + "exif.png"), "1\n300\n300\n300\n"},
      {"tiff without resolution", bytesOf(folder_ + "plain.tif"), "0\n1\n1\n"},
      {"bmp of 0 pixels a metre", bmp, "0\n1\n1\n"},
  };
  const QStringList query{
      "-n", "-s3", "-JFIF:ResolutionUnit", "-JFIF:XResolution", "-JFIF:YResolution", "-EXIF:XResolution"};
  for (const auto& [name, bytes, density] : cases) {
    SCOPED_TRACE(name);
    const std::string path = file(name + ".jpg", bytes);
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    ASSERT_TRUE(bytesOf(path).starts_with("\xff\xd8"));
    EXPECT_EQ(exiftool(path, query).toStdString(), density);
  }
}

TEST_F(DocumentManagerTest, ACompressed16BitTiffOfCameraSizeComesBackValid) {
  const std::string path = folder_ + "large.tif";
  ASSERT_TRUE(cv::imwrite(path, cv::Mat(4000, 6000, CV_16UC3, cv::Scalar(10 * 257, 20 * 257, 30 * 257))));
  exiftool(path, {"-EXIF:Artist=Ann"});
  ASSERT_EQ(exiftool(path, {"-s3", "-Compression", "-Predictor"}), "5\n2\n");
  ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
  EXPECT_THAT(loggedText(), testing::Not(HasSubstr("Can't read")));
  EXPECT_EQ(exiftool(path, {"-s3", "-Artist", "-BitsPerSample", "-Compression", "-Predictor", "-Warning"}),
            "Ann\n8 8 8\n5\n2\n");
  EXPECT_EQ(cv::imread(path).at<cv::Vec3b>(3999, 5999), cv::Vec3b(10, 20, 30));
}

TEST_F(DocumentManagerTest, ATiffOfMoreThan128MegabytesOfPixelsSaves) {
  // 144 MB as 8-bit RGB: more than Qt's reader takes unless it is told otherwise.
  const std::string path = folder_ + "large.tif";
  ASSERT_TRUE(cv::imwrite(path, cv::Mat(6000, 8000, CV_8UC3, cv::Scalar(10, 20, 30))));
  exiftool(path, {"-EXIF:Artist=Ann"});
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  QImage edited(document_.image().size(), QImage::Format_RGB888);
  edited.fill(QColor(200, 100, 50));
  ASSERT_TRUE(document_.saveResult(edited)) << document_.lastError();
  const cv::Mat saved = cv::imread(path);
  ASSERT_EQ(saved.size(), cv::Size(8000, 6000));
  EXPECT_EQ(saved.at<cv::Vec3b>(5999, 7999), cv::Vec3b(50, 100, 200));
  EXPECT_EQ(exiftool(path, {"-s3", "-Artist"}), "Ann\n");
}

TEST_F(DocumentManagerTest, EveryKindOfPixelComesBackAs8BitRgb) {
  const auto filled = [](QImage::Format format, QColor color, QSize size = {5, 3}) {
    QImage image(size, QImage::Format_RGBA64);
    image.fill(color);
    return image.convertToFormat(format);
  };
  const QColor red(200, 40, 10), grey(90, 90, 90);
  const QImage palette = filled(QImage::Format_RGB32, red).convertToFormat(QImage::Format_Indexed8, {0, red.rgb()});
  const std::string cmyk = picture("cmyk.tif", filled(QImage::Format_RGBA8888, QColor(55, 215, 245, 0)));
  exiftool(cmyk, {"-PhotometricInterpretation=5", "-ExtraSamples="});
  QByteArray greyProfile = QColorSpace(QColorSpace::SRgb).iccProfile().replace(16, 4, "GRAY");
  const std::string greyJpeg = picture("grey.jpg", filled(QImage::Format_Grayscale8, grey));
  exiftool(greyJpeg, {"-ICC_Profile<=" + QString::fromStdString(file("grey.icc", greyProfile.toStdString()))});

  // PNG files that make the colour of their pixels transparent, by a tRNS chunk.
  const auto keyed = [&](const std::string& name, const QImage& image, const std::string& key) {
    std::string bytes = bytesOf(picture(name, image));
    insertPngChunk(bytes, "tRNS", key);
    return file(name, bytes);
  };
  const std::string keyedGrey = keyed("keyed grey.png", filled(QImage::Format_Grayscale8, grey), {0, 90});
  const std::string keyedRgb16 =
      keyed("keyed rgb16.png", filled(QImage::Format_RGBX64, red, {32, 32}), {char(200), char(200), 40, 40, 10, 10});

  const std::pair<std::string, QColor> cases[] = {
      {picture("dot.png", filled(QImage::Format_RGB888, red, {1, 1})), red},
      {keyedGrey, grey},
      {keyedRgb16, red},
      {picture("row.tif", filled(QImage::Format_RGB888, red, {3000, 1})), red},
      {picture("grey16.png", filled(QImage::Format_Grayscale16, grey)), grey},
      {picture("palette.png", palette), red},
      {picture("palette.tif", palette), red},
      {picture("alpha.png", filled(QImage::Format_ARGB32, QColor(200, 40, 10, 99))), red},
      {picture("alpha16.TIFF", filled(QImage::Format_RGBA64, QColor(200, 40, 10, 99))), red},
      {picture("no metadata.ppm", filled(QImage::Format_RGB888, red)), red},
      {picture("plain.bmp", filled(QImage::Format_RGB888, red)), red},
      {greyJpeg, grey},
      {cmyk, red},
  };
  for (const auto& [path, color] : cases) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    const cv::Mat saved = cv::imread(path, cv::IMREAD_UNCHANGED);
    ASSERT_EQ(saved.type(), CV_8UC3);
    EXPECT_EQ(saved.at<cv::Vec3b>(0, 0), cv::Vec3b(color.blue(), color.green(), color.red()));
    const cv::Mat flat(saved.size(), CV_8UC3, cv::Scalar(color.blue(), color.green(), color.red()));
    EXPECT_EQ(cv::norm(saved, flat, cv::NORM_INF), 0);
  }
  EXPECT_EQ(exiftool(greyJpeg, {"-ICC_Profile:all"}), "");
}

TEST_F(DocumentManagerTest, FallsBackOnOpenCv) {
  const std::string path = folder_ + "sun.ras";
  ASSERT_TRUE(cv::imwrite(path, cv::Mat(4, 6, CV_8UC3, cv::Scalar(10, 20, 30))));
  ASSERT_TRUE(document_.loadImage(path));
  EXPECT_EQ(document_.image().pixel(0, 0), qRgb(30, 20, 10));
  expectRefusal(path, "Velantor cannot write RAS files.");
}

TEST_F(DocumentManagerTest, AFormatThatIsNotWrittenIsRefusedAsSoonAsItLoads) {
  // One white pixel, as the standard lays out a GIF file.
  const std::string gif("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
  const std::pair<std::string, const char*> cases[] = {
      {file("still.gif", gif), "Velantor cannot write GIF files."},
      {file("photo", bytesOf(picture("photo.png"))), "no suffix"},
      // Formats that hold no metadata, and whose writers cannot take the edit.
      {picture("mono.wbmp"),
       "A WBMP file holds one bit a pixel, black or white, so it cannot hold the film's colours."},
      {picture("icon.icns", quarters().scaled(64, 64)),
       "An ICNS file holds icons, and Velantor would write the picture as a single square icon of at most 1024 "
       "pixels a side, in place of what the file holds."},
  };
  for (const auto& [path, reason] : cases) {
    ASSERT_TRUE(document_.loadImage(path)) << path << ": " << document_.lastError();
    expectRefusal(path, reason);
  }
}

TEST_F(DocumentManagerTest, DamagedMetadataDoesNotStandInTheWay) {
  const std::string path = picture("damaged.jpg");
  exiftool(path, {"-EXIF:Artist=Ann"});
  std::string bytes = bytesOf(path);
  bytes.replace(bytes.find("Exif") + 6, 4, "????");
  ASSERT_TRUE(loadAndSave(file("damaged.jpg", bytes)));
  EXPECT_EQ(look(storedPixels(path)), "RGBW");
}

/// A text chunk behind the picture that claims 2 GB, as a damaged file may.
std::string pngWithTextPastItsEnd() {
  QBuffer buffer;
  EXPECT_TRUE(quarters().save(&buffer, "png"));
  std::string bytes = buffer.data().toStdString();
  bytes.insert(bytes.size() - 12, std::string("\x7f\xff\xff\xf0tEXtComment\0", 16) + std::string(4000, 'x'));
  return bytes;
}

/// A header of 16384 x 16384 pixels in front of the few bytes of data of a small picture. Decoders ask for a gigabyte
/// for it before they inflate a byte.
std::string pngLargerThanItsData() {
  QBuffer buffer;
  EXPECT_TRUE(quarters().save(&buffer, "png"));
  std::string bytes = buffer.data().toStdString();
  constexpr std::size_t header = 8 + 4, size = header + 4, crc = size + 13;
  bytes.replace(size, 8, std::string("\0\x40\0\0\0\x40\0\0", 8));
  std::uint32_t sum = 0xffffffff;  // The CRC of PNG over the type and the data.
  for (const char byte : bytes.substr(header, crc - header)) {
    sum ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) sum = sum & 1 ? 0xedb88320 ^ (sum >> 1) : sum >> 1;
  }
  sum = ~sum;
  bytes.replace(crc, 4, {char(sum >> 24), char(sum >> 16), char(sum >> 8), char(sum)});
  return bytes;
}

/// BMP files of 16384 x 16384 pixels that state their own size right and hold a few bytes of pixels, as they are and
/// coded by runs, which Qt's decoder makes up the rest of.
std::pair<std::string, std::string> bmpsLargerThanTheirData() {
  QBuffer buffer;
  EXPECT_TRUE(quarters().save(&buffer, "bmp"));
  std::string plain = buffer.data().toStdString();
  constexpr std::size_t width_at = 18, height_at = 22;
  const std::string side("\0\x40\0\0", 4);  // 16384, little-endian.
  plain.replace(width_at, 4, side).replace(height_at, 4, side);
  const std::string palette("\0\0\0\0\xff\xff\xff\0", 8), pixels("\x02\x01\0\1", 4);  // A run of two, then the end.
  const auto u32 = [](std::uint32_t value) {
    return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
  };
  const std::string header = u32(40) + side + side + std::string("\1\0\x08\0", 4) + u32(1) + u32(pixels.size()) +
                             u32(2835) + u32(2835) + u32(2) + u32(0);
  const std::string runs = "BM" + u32(14 + 40 + 8 + 4) + u32(0) + u32(14 + 40 + 8) + header + palette + pixels;
  return {plain, runs};
}

TEST_F(DocumentManagerTest, ARefusedFileNeverBecomesTheTarget) {
  const std::string good = picture("good.png");
  ASSERT_TRUE(document_.loadImage(good));

  const auto cut = [&](const std::string& name) {
    const std::string path = picture(name);
    if (name != "cut.bmp") exiftool(path, {"-EXIF:Artist=Ann"});  // Also moves a TIFF's directory to the front.
    const std::string bytes = bytesOf(path);
    return file(name, bytes.substr(0, bytes.size() * 9 / 10));
  };
  std::string giant = bytesOf(picture("giant.jpg"));
  giant.replace(giant.find("\xff\xc0") + 5, 4, "\xf0\x01\xf0\x01");
  // A frame of 180 megapixels in a few hundred bytes, which its decoder would fill with grey.
  std::string large = bytesOf(picture("large.jpg"));
  large.replace(large.find("\xff\xc0") + 5, 4, "\x3a\x2f\x2f\x18");
  // A QuickTime box that claims more than there is, on which a metadata reader once crashed.
  std::string video = std::string(
                          "\0\0\0\x18"
                          "ftypqt  \0\0\0\0qt  \0\0\0\0",
                          24) +
                      std::string("\0\0\0\x38udta\0\0\0\x20NCHd", 16) + std::string(40, '\xff');
  const cv::Mat page(4, 4, CV_8UC3, cv::Scalar(1, 2, 3));
  ASSERT_TRUE(cv::imwrite(folder_ + "pages.tif", std::vector{page, page}));

  const std::pair<std::string, const char*> cases[] = {
      {"", "empty"},
      {folder_ + "missing.jpg", "No such file"},
      {folder_, "No such file"},
      {file("empty.jpg", ""), "not a picture"},
      {file("text.png", "Dear editor"), "not a picture"},
      {cut("cut.jpg"), "incomplete"},
      {cut("cut.bmp"), "incomplete"},
      {cut("cut.png"), "incomplete"},
      {file("long text.png", pngWithTextPastItsEnd()), "incomplete"},
      {file("short.png", pngLargerThanItsData()), "incomplete"},
      {file("short.bmp", bmpsLargerThanTheirData().first), "incomplete"},
      {file("short runs.bmp", bmpsLargerThanTheirData().second), "incomplete"},
      {cut("cut.tif"), "damaged"},
      {file("giant.jpg", giant), "too large: 61441 x 61441"},
      {file("large.jpg", large), "incomplete"},
      {folder_ + "pages.tif", "several pictures"},
      {file("damaged.mov", video), "not a picture"},
  };
  for (const auto& [path, reason] : cases) {
    EXPECT_FALSE(document_.loadImage(path)) << path;
    EXPECT_THAT(document_.lastError(), HasSubstr(reason)) << path;
  }
  EXPECT_EQ(document_.path(), good);
  EXPECT_EQ(look(document_.image()), "RGBW");
}

TEST_F(DocumentManagerTest, APictureWithASideLongerThanTheDeviceTakesIsRefused) {
  const auto grey = [](QSize size) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::gray);
    return image;
  };
  document_.setLargestSide(48);
  const std::string fits = picture("fits.png", grey({48, 48}));
  ASSERT_TRUE(document_.loadImage(fits)) << document_.lastError();
  for (const auto& [size, name] : {std::pair(QSize(49, 2), "49 x 2"), std::pair(QSize(2, 49), "2 x 49")}) {
    EXPECT_FALSE(document_.loadImage(picture(std::string(name) + ".jpg", grey(size)))) << name;
    EXPECT_THAT(document_.lastError(),
                HasSubstr(std::string(name) + " pixels, and the graphics device takes at most 48 pixels a side."));
  }
  EXPECT_EQ(document_.path(), fits);
}

// Each format states its size in its header, and the side is judged there, before the picture is decoded at its full
// size: a few hundred bytes would cost gigabytes. Each format in a process of its own, as the peak of memory is the
// process's.
class StatedSizeTest : public DocumentManagerTest, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(, StatedSizeTest,
                         testing::Values("png", "gif", "bmp", "tif", "pam", "pfm", "hdr", "ras", "jp2"),
                         [](const auto& info) { return info.param; });

/// A picture of 8000 x 30000 pixels in `format`, or for GIF a logical screen about as large, with few bytes.
std::string statingALongSide(const std::string& format) {
  const auto little = [](auto value) {
    std::string bytes(sizeof(value), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
  };
  const auto big = [](quint32 value) {
    std::string bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
  };
  constexpr quint32 width = 8000, height = 30000;
  if (format == "png") {
    // Sound: one bit a pixel, all 0, each row behind its filter byte.
    const std::string zeros(std::size_t{height} * (1 + width / 8), '\0');
    return "\x89PNG\r\n\x1a\n"s + pngChunk("IHDR", big(width) + big(height) + "\x01\0\0\0\0"s) +
           pngChunk("IDAT", qCompress(QByteArray::fromStdString(zeros)).mid(4).toStdString()) + pngChunk("IEND", "");
  }
  if (format == "gif") {
    // A logical screen of 8293 x 30815 pixels with a frame of one pixel in it, coded as a clear code, 0 and the end.
    return "GIF89a"s + little(quint16(8293)) + little(quint16(30815)) + "\x80\0\0"s + "\0\0\0\xff\xff\xff"s + ","s +
           std::string(4, '\0') + little(quint16(1)) + little(quint16(1)) + "\0\x02\x02\x44\x01\0;"s;
  }
  // Of the formats that OpenCV alone decodes, the headers alone: it asks for the whole picture before it reads any.
  if (format == "pam") return "P7\nWIDTH 8000\nHEIGHT 30000\nDEPTH 1\nMAXVAL 255\nTUPLTYPE GRAYSCALE\nENDHDR\n"s;
  if (format == "pfm") return "Pf\n8000 30000\n-1.0\n"s;
  if (format == "hdr") return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 30000 +X 8000\n"s;
  if (format == "ras")
    return "\x59\xa6\x6a\x95"s + big(width) + big(height) + big(8) + big(0) + big(1) + big(0) + big(0);
  if (format == "jp2") {
    // A picture of JPEG 2000 with the size in its header box and in its code stream's made larger.
    std::vector<uchar> encoded;
    EXPECT_TRUE(cv::imencode(".jp2", cv::Mat(64, 64, CV_8UC1, cv::Scalar(0)), encoded));
    std::string jp2(encoded.begin(), encoded.end());
    jp2.replace(jp2.find("ihdr") + 4, 8, big(height) + big(width));
    jp2.replace(jp2.find("\xff\x51") + 6, 8, big(width) + big(height));
    return jp2;
  }
  if (format == "tif") {
    // One bit a pixel in one strip, each row of 1000 zero bytes packed as 7 runs of 128 and one of 104.
    std::string rows, packed;
    for (int run = 0; run < 7; ++run) packed += "\x81\0"s;
    packed += char(1 - 104) + "\0"s;
    for (quint32 row = 0; row < height; ++row) rows += packed;
    const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
      return little(tag) + little(type) + little(quint32(1)) +
             (type == 3 ? little(quint16(value)) + std::string(2, '\0') : little(value));
    };
    constexpr quint32 directory = 8, entries = 8, strip = directory + 2 + 12 * entries + 4;
    return "II*\0"s + little(directory) + little(quint16(entries)) + entry(256, 4, width) + entry(257, 4, height) +
           entry(258, 3, 1) + entry(259, 3, 32773) + entry(262, 3, 1) + entry(273, 4, strip) + entry(278, 4, height) +
           entry(279, 4, quint32(rows.size())) + std::string(4, '\0') + rows;
  }
  // Runs of 8 bits, of 255 pixels and the rest of the row, each row ended.
  std::string runs;
  for (quint32 row = 0; row < height; ++row) {
    for (quint32 column = 0; column < width; column += 255) runs += char(std::min(width - column, 255u)) + "\0"s;
    runs += "\0\0"s;
  }
  runs += "\0\x01"s;
  const std::size_t pixels = 14 + 40 + 2 * 4;  // Behind the headers and a palette of two colours.
  return "BM"s + little(quint32(pixels + runs.size())) + std::string(4, '\0') + little(quint32(pixels)) +
         little(quint32(40)) + little(qint32(width)) + little(qint32(height)) + little(quint16(1)) +
         little(quint16(8)) + little(quint32(1)) + little(quint32(runs.size())) + std::string(8, '\0') +
         little(quint32(2)) + std::string(4, '\0') + std::string(4, '\0') + "\xff\xff\xff\0"s + runs;
}

TEST_P(StatedSizeTest, AHeaderThatStatesASideLongerThanTheDeviceTakesIsRefusedBeforeThePictureIsDecoded) {
  document_.setLargestSide(16384);
  const std::string fits = picture("fits.png");
  ASSERT_TRUE(document_.loadImage(fits)) << document_.lastError();
  const std::string bytes = statingALongSide(GetParam());
  const std::string path = file("stated." + GetParam(), bytes);
  const long before = peakMegabytes();
  EXPECT_FALSE(document_.loadImage(path));
  EXPECT_LT(peakMegabytes() - before, 64);
  EXPECT_THAT(document_.lastError(), HasSubstr("pixels, and the graphics device takes at most 16384 pixels a side."));
  EXPECT_EQ(bytesOf(path), bytes);
  EXPECT_EQ(document_.path(), fits);
}

TEST_F(DocumentManagerTest, AFullDiskLeavesThePhotographAndALaterSaveWorks) {
  const std::string path = picture("photo.png");
  ASSERT_TRUE(document_.loadImage(path));
  {
    const velantor::test::FullDisk disk(100);  // Less than the compressed picture.
    expectHarmlessFailure(path, path);
  }
  EXPECT_FALSE(document_.saveResult(QImage()));
  EXPECT_TRUE(document_.saveResult(inverted(quarters())));
  EXPECT_EQ(look(storedPixels(path)), "CMYK");
}

TEST_F(DocumentManagerTest, MetadataThatCannotBePutBackIsRefusedAsSoonAsItLoads) {
  // The suffix decides what is written, and these formats have no room for what the PNG content holds. That is
  // found only by making a new file, which the load does once.
  const std::pair<std::string, const char*> misnamed[] = {
      {"misnamed.jpg",
       "The photograph's XMP data is larger than the 64 KB that a JPEG file holds of it, and would be lost."},
      {"misnamed.bmp", "A BMP file cannot hold the photograph's metadata, which would be lost."},
      {"misnamed.ppm", "A PPM file cannot hold the photograph's metadata, which would be lost."},
  };
  for (const auto& [name, reason] : misnamed) {
    const std::string source = picture("source.png");
    exiftool(source, {"-XMP:Description=" + QString(70'000, 'x')});
    const std::string path = file(name, bytesOf(source));
    ASSERT_TRUE(document_.loadImage(path));
    expectRefusal(path, reason);
  }

  // A TIFF file has no place for a JPEG file's comment.
  const std::string jpeg = picture("source.jpg");
  exiftool(jpeg, {"-Comment=Taken at dusk", "-EXIF:Artist=Ann"});
  const std::string commented = file("commented.tif", bytesOf(jpeg));
  ASSERT_TRUE(document_.loadImage(commented));
  expectRefusal(commented, "In the new TIFF file, the photograph's comment would be lost or changed.");

  // Exiv2 cannot read a colour profile of no bytes, and so not the rest either.
  const std::string path = picture("empty profile.tif");
  exiftool(path, {"-EXIF:Artist=Ann",
                  "-ICC_Profile<=" + QString::fromStdString(
                                         file("sRGB.icc", QColorSpace(QColorSpace::SRgb).iccProfile().toStdString()))});
  std::string bytes = bytesOf(path);
  const std::size_t entry = bytes.find("\x73\x87\x07\x00");
  ASSERT_NE(entry, std::string::npos);
  bytes.replace(entry + 4, 4, std::string(4, '\0'));
  ASSERT_TRUE(document_.loadImage(file("empty profile.tif", bytes)));
  expectRefusal(path, "The file's metadata is damaged, and its Exif, IPTC and XMP data would be lost.");
}

TEST_F(DocumentManagerTest, ATiffTagStoredTwiceComesBackTwice) {
  // The entry after the tag's made one more of it, of the same value: in the first directory an Artist, in the Exif
  // directory an ExposureTime. Of two values, the file is refused at load.
  struct Twice {
    QStringList tags;  ///< The tag, and the one after it in the directory.
    std::string next;  ///< How the entry of the one after it begins, in little-endian order.
    std::string made;  ///< The number of the first tag, which that entry is given.
  };
  const Twice cases[] = {
      {{"-IFD0:Artist=Ann", "-IFD0:HostComputer=Ann"}, std::string("\x3c\x01\x02\0\x04\0\0\0Ann\0", 12), "\x3b\x01"},
      {{"-ExifIFD:ExposureTime=1/250", "-ExifIFD:FNumber=0.004"},
       std::string("\x9d\x82\x05\0\x01\0\0\0", 8),
       "\x9a\x82"},
  };
  for (const auto& [tags, next, made] : cases) {
    SCOPED_TRACE(tags.front().toStdString());
    const std::string path = folder_ + "twice.tif";
    writeTiff(path, quarters(), 1);
    exiftool(path, tags);
    std::string bytes = bytesOf(path);
    const std::size_t at = bytes.find(next);
    ASSERT_NE(at, std::string::npos);
    file("twice.tif", bytes.replace(at, made.size(), made));
    // Each on a line of its own, which ExifTool's JSON would fold into one.
    const QStringList query{"-args", "-a", "-G1", "-IFD0:Artist", "-ExifIFD:ExposureTime", "-Warning"};
    const QByteArray before = exiftool(path, query);
    ASSERT_EQ(before.count('\n'), 2) << before.data();

    ASSERT_TRUE(loadAndSave(path)) << document_.lastError();
    EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString());
  }
}

TEST_F(DocumentManagerTest, AnOrientationOfAnotherTypeIsWrittenOverOnlyWhereReadersReadItAlike) {
  // The orientation entry as ExifTool writes it, in big-endian order: a SHORT of 6. Given another type, Qt's reader
  // and Exiv2 read it differently.
  const std::string plain("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12);
  struct Case {
    const char* name;
    std::string entry;
    bool refused;
  };
  const Case cases[] = {
      // Qt's reader takes the first two bytes of a LONG for its value: 0 for none.
      {"long.jpg", std::string("\x01\x12\x00\x04\x00\x00\x00\x01\x00\x00\x00\x06", 12), true},
      {"text.jpg", std::string("\x01\x12\x00\x02\x00\x00\x00\x02\x36\x00\x00\x00", 12), true},
      // None for every reader, as some cameras write it.
      {"signed long.jpg", std::string("\x01\x12\x00\x09\x00\x00\x00\x01\x00\x00\x00\x01", 12), false},
  };
  for (const auto& [name, entry, refused] : cases) {
    SCOPED_TRACE(name);
    const std::string path = picture(name);
    exiftool(path, {"-EXIF:Orientation=6", "-EXIF:Artist=Ann"});
    std::string bytes = bytesOf(path);
    const std::size_t at = bytes.find(plain);
    ASSERT_NE(at, std::string::npos);
    file(name, bytes.replace(at, plain.size(), entry));
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    if (refused) {
      // The preview shows it turned, so it is not said to be unreadable.
      expectRefusal(path, "The file states its orientation in a way that other programs read differently");
    } else {
      ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
      EXPECT_EQ(look(storedPixels(path)), "CMYK");
    }
  }
}

TEST_F(DocumentManagerTest, SavesThroughALinkAndKeepsThePermissions) {
  const std::string target = picture("target.png");
  const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(target, permissions);
  fs::create_symlink(target, folder_ + "link.png");
  ASSERT_TRUE(document_.loadImage(folder_ + "link.png") && document_.saveResult(inverted(quarters())));
  EXPECT_TRUE(fs::is_symlink(folder_ + "link.png"));
  EXPECT_EQ(look(storedPixels(target)), "CMYK");
  EXPECT_EQ(fs::status(target).permissions(), permissions);
}

}  // namespace
