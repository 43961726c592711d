/*
 * Reads and writes profiles as XMP packets that hold an id, a caption, a group and a sequence of
 * LUTs. For writing, a LUT has its channels swapped, becomes a PNG, is sealed with the key and
 * then turned into base64; reading undoes these steps in reverse. Packets are parsed and built
 * under one mutex, after the namespace has been registered, while the slow work on the LUTs stays
 * outside the lock.
 */
#include "profiles/profile_file.h"

#include <QByteArray>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <opencv2/imgcodecs.hpp>

#include "base/files.h"
#include "profiles/secret_box.h"

namespace velantor {
namespace {

// The middle part of these keys must match the prefix that `prepare_profile_files` registers, or
// Exiv2 rejects them.
constexpr const char* id_key = "Xmp.vlprofile.Id";
constexpr const char* caption_key = "Xmp.vlprofile.Caption";
constexpr const char* group_key = "Xmp.vlprofile.Group";
constexpr const char* luts_key = "Xmp.vlprofile.Luts";

/// How every PNG of a LUT starts: the signature, and a header chunk for 512 x 512 pixels of 16-bit RGB.
constexpr std::string_view lut_png_start{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\2\0\0\0\2\0\x10\2", 26};
// The width and height are written out in the bytes above, so a change of `side` must change those
// too.
static_assert(SquareLut::side == 0x200);

/// Exiv2's table of namespaces is not safe to use on several threads.
std::mutex xmp_mutex;

/// OpenCV orders the channels blue, green, red.
SquareLut with_red_and_blue_swapped(SquareLut lut) {
  // Swapping twice restores the order, so one function serves both encoding and decoding.
  for (SquareLut::Pixel& pixel : lut.pixels) std::swap(pixel[0], pixel[2]);
  return lut;
}

// The matrix borrows the LUT's memory without a copy. It is valid only while the LUT lives, and
// writing to it fills the LUT.
cv::Mat view_of(SquareLut& lut) { return cv::Mat(SquareLut::side, SquareLut::side, CV_16UC3, lut.pixels.data()); }

std::string encode_lut(const SquareLut& lut, const LutKey& key) {
  SquareLut swapped = with_red_and_blue_swapped(lut);
  std::vector<std::uint8_t> png;
  // Low compression saves time; PNG is lossless, so the pixels are the same at any level.
  cv::imencode(".png", view_of(swapped), png, {cv::IMWRITE_PNG_COMPRESSION, 1});
  return QByteArray::fromStdString(secret_box::seal(std::string(png.begin(), png.end()), key)).toBase64().toStdString();
}

Expected<SquareLut> decode_lut(const std::string& base64, const LutKey& key) {
  auto png = secret_box::open(QByteArray::fromBase64(QByteArray::fromStdString(base64)).toStdString(), key);
  if (!png) return tl::unexpected(png.error());

  // OpenCV would try every decoder that it has, and allocate the gigabytes that a header may claim.
  cv::Mat picture;
  if (png->starts_with(lut_png_start)) {
    // `IMREAD_UNCHANGED` keeps the 16 bits, which OpenCV would otherwise reduce to 8.
    picture = cv::imdecode(cv::Mat(1, static_cast<int>(png->size()), CV_8U, png->data()), cv::IMREAD_UNCHANGED);
  }
  // Also catches a wrong start or a failed decoding, since `picture` is then empty.
  if (picture.size() != cv::Size(SquareLut::side, SquareLut::side) || picture.type() != CV_16UC3) {
    return failure(ErrorCode::not_supported, "A LUT is no 512 x 512 picture of 16-bit RGB");
  }
  SquareLut lut;
  // Size and type are known to match the view here, so the pixels land in `lut` itself.
  picture.copyTo(view_of(lut));
  return with_red_and_blue_swapped(std::move(lut));
}

/// Parses the packet into the profile's attributes and returns its LUTs, still encoded.
std::vector<std::string> parse_packet(const std::string& packet, ProfileFile& profile) {
  const std::lock_guard lock(xmp_mutex);
  Exiv2::XmpData data;
  // The empty list makes `decode_profile` report that this is no profile file.
  if (Exiv2::XmpParser::decode(data, packet) != 0) return {};
  // Looking up a missing key adds an empty entry instead of failing, so a profile without a
  // caption gets an empty one.
  profile.id = data[id_key].toString();
  profile.caption = data[caption_key].toString();
  profile.group = data[group_key].toString();

  const Exiv2::Xmpdatum& list = data[luts_key];
  std::vector<std::string> luts;
  if (list.typeId() != Exiv2::xmpSeq) return luts;
  for (long index = 0; index < list.count(); ++index) luts.push_back(list.toString(index));
  return luts;
}

Expected<ProfileFile> decode_profile(const std::string& packet, const LutKey& key) try {
  ProfileFile profile;
  const std::vector<std::string> luts = parse_packet(packet, profile);
  // The count is bounded before any LUT is decoded, as each takes about 1.5 MB.
  if (luts.empty() || luts.size() > ProfileFile::max_lut_count) return failure(ErrorCode::parse, "Not a profile file");
  for (const std::string& encoded : luts) {
    auto lut = decode_lut(encoded, key);
    if (!lut) return tl::unexpected(lut.error());
    profile.luts.push_back(std::move(*lut));
  }
  return profile;
} catch (const std::exception& exception) {
  // Turns what Exiv2, OpenCV or a failed allocation throws into an ordinary error, so callers have
  // one way of failing to handle.
  return failure(ErrorCode::parse, exception.what());
}

}  // namespace

void prepare_profile_files() {
  static std::once_flag once;
  // Has to run before any key with this prefix is built, which is why reading and writing both
  // start with it.
  std::call_once(once, [] {
    Exiv2::XmpParser::initialize();
    Exiv2::XmpProperties::registerNs("urn:velantor:profile:1/", "vlprofile");
  });
}

Expected<ProfileFile> read_profile_file(const std::string& path, const LutKey& key) {
  prepare_profile_files();
  const auto packet = read_file(path);
  if (!packet) return tl::unexpected(packet.error());
  // The decoder does not know the path, so it is put in front here and the error code is kept.
  return decode_profile(*packet, key).map_error([&](const Error& error) {
    return Error(static_cast<ErrorCode>(error.code()), path + ": " + error.message());
  });
}

Error write_profile_file(const std::string& path, const ProfileFile& profile, const LutKey& key) {
  prepare_profile_files();
  Exiv2::XmpArrayValue luts(Exiv2::xmpSeq);
  // `read` on an array value appends an item, so the LUTs keep their order, on which their index
  // depends.
  for (const SquareLut& lut : profile.luts) luts.read(encode_lut(lut, key));

  std::string packet;
  {
    // Held while the packet is built and released before the file is written.
    const std::lock_guard lock(xmp_mutex);
    Exiv2::XmpData data;
    data[id_key] = Exiv2::XmpTextValue(profile.id);
    data[caption_key] = Exiv2::XmpTextValue(profile.caption);
    data[group_key] = Exiv2::XmpTextValue(profile.group);
    data.add(Exiv2::XmpKey(luts_key), &luts);
    if (Exiv2::XmpParser::encode(packet, data) != 0) return Error(ErrorCode::io, path + ": No XMP packet can be made");
  }
  return replace_file(path, packet);
}

}  // namespace velantor
