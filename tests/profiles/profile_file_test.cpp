/*
 * Checks that profile files survive writing and reading, that the format can be made by hand, and
 * that anything damaged is refused. A profile is an XMP packet whose LUTs are pictures, encoded,
 * sealed with a key and written as base64. packet_with() builds such a packet without the writer,
 * so the reader is tested against the format and not just against its own counterpart. read()
 * stores bytes at the fixture's path and reads them back.
 */
#include "profiles/profile_file.h"

#include <gmock/gmock.h>

#include <QByteArray>

#include "profiles/secret_box.h"
#include "support/encoded_pictures.h"
#include "support/library_test.h"

namespace velantor::test {
namespace {

class ProfileFileTest : public LibraryTest {
 protected:
  /// A packet as another program would write it.
  std::string packet_with(const cv::Mat& picture, const char* format = ".png") const {
    const std::vector<std::uint8_t> file = encode(picture, format);
    // The order matters: the encoded picture is sealed first and the result turned into base64,
    // since sealed bytes could not stand in XML.
    const auto sealed = QByteArray::fromStdString(secret_box::seal(std::string(file.begin(), file.end()), key));
    return R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
              <rdf:Description xmlns:vlprofile="urn:velantor:profile:1/" vlprofile:Id="by hand">
              <vlprofile:Luts><rdf:Seq><rdf:li>)" +
           sealed.toBase64().toStdString() +
           "</rdf:li></rdf:Seq></vlprofile:Luts></rdf:Description></rdf:RDF></x:xmpmeta>";
  }

  Expected<ProfileFile> read(const std::string& bytes) const {
    EXPECT_FALSE(replace_file(path, bytes));
    return read_profile_file(path, key);
  }

  const std::string path = user.get_storage_dir() + "/film.xmp";
};

TEST_F(ProfileFileTest, KeepsAttributesAndEveryBitOfTheLuts) {
  // Quotes, angle brackets, an ampersand and an accented letter would break the packet or come
  // back changed if they were not escaped and encoded properly.
  const ProfileFile profile{"id", "Café <\"100\">", "Black & White", three_luts};
  ASSERT_FALSE(write_profile_file(path, profile, key));
  EXPECT_TRUE(read_profile_file(path, key).value() == profile);
  EXPECT_THAT(read_file(path).value(), testing::StartsWith("<?xpacket begin="));
}

TEST_F(ProfileFileTest, ReadsTheDocumentedForm) {
  // OpenCV stores blue first, so the scalar (3, 2, 60001) must come back as red 60001, green 2 and
  // blue 3. The red value also needs all 16 bits. A 512 x 512 picture has 262144 pixels, as many
  // as a cube with 64 steps a side.
  const auto profile = read(packet_with(cv::Mat(512, 512, CV_16UC3, cv::Scalar(/*blue*/ 3, 2, /*red*/ 60001))));
  ASSERT_TRUE(profile) << profile.error().message();
  EXPECT_EQ(profile->id, "by hand");
  EXPECT_EQ(profile->luts.at(0).pixels.back(), (SquareLut::Pixel{60001, 2, 3}));
}

TEST_F(ProfileFileTest, RefusesWhatIsDamagedOrOfTheWrongShape) {
  const std::string sound = read_file(write("sound.xmp", {numbered_lut(1)})).value();
  EXPECT_FALSE(read(""));
  EXPECT_FALSE(read("no packet"));
  EXPECT_FALSE(read(sound.substr(0, sound.size() / 2)));
  // These packets are sealed correctly, so it is the picture itself that is refused: half the
  // width, then 8 bits instead of 16, then another file type.
  EXPECT_FALSE(read(packet_with(cv::Mat::zeros(512, 256, CV_16UC3))));
  EXPECT_FALSE(read(packet_with(cv::Mat::zeros(512, 512, CV_8UC3))));
  EXPECT_FALSE(read(packet_with(cv::Mat::zeros(512, 512, CV_16UC3), ".tiff"))) << "Only a PNG may reach a decoder";
  EXPECT_FALSE(read_profile_file(write("none.xmp", {}), key));

  // Shows that the packet is good and leaves it at the path, so the flipped byte alone explains
  // the next failure.
  ASSERT_TRUE(read(sound));
  flip_middle_byte(path);
  EXPECT_FALSE(read_profile_file(path, key));
}

TEST_F(ProfileFileTest, TheKeyIsASetting) {
  const std::string file = write("film.xmp", {numbered_lut(1)});
  qputenv("VELANTOR_LUT_KEY", "another key");
  const LutKey other = lut_key();
  // Unset before the checks, so the last lut_key() below gives the usual key again, with which the
  // file was written.
  qunsetenv("VELANTOR_LUT_KEY");
  // The setting has 11 characters, yet the key comes out at the full 32 bytes.
  EXPECT_EQ(other.size(), 32u);
  EXPECT_FALSE(read_profile_file(file, other));
  EXPECT_TRUE(read_profile_file(file, lut_key()));
}

}  // namespace
}  // namespace velantor::test
