#include "app/photo/thumbnail.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <functional>
#include <numeric>

#include "app/photo/encoders.h"
#include "support/exiftool.h"
#include "support/memory.h"
#include "support/pictures.h"
#include "support/sandbox.h"

namespace {

/// Exif data as ExifTool writes it, with the thumbnail last.
std::string exifBlockWithThumbnail(const std::string& folder) {
  const std::string picture = folder + "/picture.jpg", thumbnail = folder + "/thumbnail.jpg";
  EXPECT_TRUE(flatPicture({48, 32}, Qt::red).save(QString::fromStdString(picture)));
  EXPECT_TRUE(flatPicture({40, 30}, Qt::blue).save(QString::fromStdString(thumbnail)));
  exiftool(picture, {"-EXIF:Make=Pinhole", "-ThumbnailImage<=" + QString::fromStdString(thumbnail)});
  return exiftool(picture, {"-b", "-EXIF"}).toStdString();
}

std::string little32(std::uint32_t value) {
  std::string bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

/// An entry of a little-endian TIFF directory.
std::string entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
  std::string bytes(4, '\0');
  qToLittleEndian(tag, bytes.data());
  qToLittleEndian(type, bytes.data() + 2);
  return bytes + little32(count) + little32(value);
}

/// With one LONG.
std::string longEntry(std::uint16_t tag, std::uint32_t value) { return entry(tag, 4, 1, value); }

/// A JPEG file that states a size of its own: its frame header changed, the rest as it was.
QByteArray statingSize(QByteArray jpeg, QSize size) {
  const qsizetype frame = jpeg.indexOf("\xff\xc0");
  qToBigEndian<quint16>(static_cast<quint16>(size.height()), jpeg.data() + frame + 5);
  qToBigEndian<quint16>(static_cast<quint16>(size.width()), jpeg.data() + frame + 7);
  return jpeg;
}

/// With a comment segment behind the start of image, which holds `text` and its terminating zero.
QByteArray withComment(QByteArray jpeg, const std::string& text) {
  QByteArray segment("\xff\xfe\0\0", 4);
  qToBigEndian<quint16>(static_cast<quint16>(text.size() + 3), segment.data() + 2);
  return jpeg.insert(2, segment + QByteArray(text.c_str(), std::ssize(text) + 1));
}

/// The name that IFD0's Artist in `blockWithArtistInThumbnail` reads, and where it lies.
constexpr std::string_view artist{"Ansel Adams\0", 12};
struct ArtistBlock {
  std::string bytes;
  std::size_t artistAt;
};

/// A damaged block in which IFD0's Artist points into the comment of the thumbnail, which lies at the end or
/// between the two directories.
ArtistBlock blockWithArtistInThumbnail(const QByteArray& old, bool thumbnailLast) {
  constexpr std::uint32_t first = 8, firstSize = 2 + 12 + 4, secondSize = 2 + 2 * 12 + 4;
  const auto size = static_cast<std::uint32_t>(old.size());
  const std::uint32_t second = thumbnailLast ? first + firstSize : first + firstSize + size;
  const std::uint32_t data = thumbnailLast ? second + secondSize : first + firstSize;
  const std::uint32_t artistAt = data + 6;  // Behind the comment's marker and length.
  const std::string ifd0 = std::string("\1\0", 2) + entry(0x013b, 2, std::size(artist), artistAt) + little32(second);
  const std::string ifd1 = std::string("\2\0", 2) + longEntry(0x0201, data) + longEntry(0x0202, size) + little32(0);
  const std::string header = std::string("II*\0", 4) + little32(first) + ifd0;
  const std::string block = thumbnailLast ? header + ifd1 + old.toStdString() : header + old.toStdString() + ifd1;
  EXPECT_EQ(block.substr(artistAt, artist.size()), artist);
  return {block, artistAt};
}

TEST(ThumbnailTest, IsReplacedWhereItLiesBetweenTheDirectories) {
  const QByteArray old = encodeJpeg(flatPicture({45, 30}, Qt::blue), {}, 90, ChromaSampling::halved);
  const auto fresh = thumbnailLike(old, flatPicture({48, 32}, Qt::green), 65'000);
  ASSERT_TRUE(fresh);
  // The header, the first directory with one entry, the old thumbnail, and its directory at the end.
  constexpr std::uint32_t data = 8 + 2 + 12 + 4;
  const auto directory = static_cast<std::uint32_t>(data + old.size());
  const std::string block = std::string("II*\0", 4) + little32(8) + std::string("\1\0", 2) + longEntry(0x0100, 48) +
                            little32(directory) + old.toStdString() + std::string("\2\0", 2) + longEntry(0x0201, data) +
                            longEntry(0x0202, static_cast<std::uint32_t>(old.size())) + little32(0);
  ASSERT_TRUE(thumbnailIn(block) == old.toStdString());

  const std::string mended = withThumbnail(block, fresh);
  EXPECT_TRUE(thumbnailIn(mended) == fresh->toStdString());
  EXPECT_EQ(mended.substr(0, data), block.substr(0, data));
  EXPECT_TRUE(thumbnailIn(withThumbnail(block, std::nullopt)).empty());

  // With no room left behind the directory, the new thumbnail takes the place of the old.
  const std::string full = block + std::string(1000, 'x');
  ASSERT_EQ(roomForThumbnail(full, full.size()), old.size());
  const auto fitting = thumbnailLike(old, flatPicture({48, 32}, Qt::green), old.size());
  ASSERT_TRUE(fitting);
  const std::string replaced = withThumbnail(full, fitting);
  EXPECT_EQ(replaced.size(), full.size());
  EXPECT_TRUE(thumbnailIn(replaced) == fitting->toStdString());
  EXPECT_EQ(replaced.substr(directory), full.substr(directory).replace(2 + 12 + 8, 4, little32(fitting->size())));
}

TEST(ThumbnailTest, ACutOrDamagedBlockIsNeverReadBeyondItsEnd) {
  const std::string block = exifBlockWithThumbnail(velantor::test::make_folder());
  const std::string_view old = thumbnailIn(block);
  ASSERT_FALSE(old.empty());
  ASSERT_LE(block.data() + block.size() - (old.data() + old.size()), 1);  // At most a byte that pads it.
  const QImage picture = flatPicture({48, 32}, Qt::green);
  const auto fresh = thumbnailLike(QByteArray(old.data(), std::ssize(old)), picture, 65'000);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(QImage::fromData(*fresh).size(), QSize(40, 30));

  const std::size_t start = old.data() - block.data();
  const auto differing = [](const std::string& mended, const std::string& damaged) {
    return std::inner_product(mended.begin(), mended.begin() + static_cast<std::ptrdiff_t>(damaged.size()),
                              damaged.begin(), 0, std::plus<>(), std::not_equal_to<>());
  };
  for (std::size_t size = 0; size < start + old.size(); ++size) {
    const std::string cut = block.substr(0, size);
    EXPECT_TRUE(thumbnailIn(cut).empty()) << size;
    const std::string mended = withThumbnail(cut, fresh);
    const std::string_view found = thumbnailIn(mended);
    // Where only its data was cut off, the new thumbnail goes behind what is left; else it is dropped.
    if (size >= start) {
      EXPECT_TRUE(QByteArray(found.data(), std::ssize(found)) == *fresh) << size;
      ASSERT_GE(mended.size(), cut.size());
      EXPECT_LE(differing(mended, cut), 8) << size;  // Only the thumbnail's offset and length.
    } else {
      EXPECT_TRUE(found.empty()) << size;
    }
  }
  // A thumbnail said to take up all but the header.
  const auto number = [&](std::uint32_t value) {
    std::string bytes(4, '\0');
    block.starts_with("MM") ? qToBigEndian(value, bytes.data()) : qToLittleEndian(value, bytes.data());
    return bytes;
  };
  std::string overlapping = block;
  overlapping.replace(overlapping.find(number(start)), 4, number(8));
  overlapping.replace(overlapping.find(number(old.size())), 4, number(block.size() - 8));
  const std::string mended = withThumbnail(overlapping, fresh);
  ASSERT_GE(mended.size(), overlapping.size());
  EXPECT_LE(differing(mended, overlapping), 8);  // Only the thumbnail's offset and length: the new one goes behind.
  const std::string_view found = thumbnailIn(mended);
  EXPECT_TRUE(QByteArray(found.data(), std::ssize(found)) == *fresh);

  // Every four bytes of the directories in turn set to an offset beyond the end.
  for (std::size_t at = 0; at + 4 <= start; ++at) {
    std::string damaged = block;
    damaged.replace(at, 4, "\xff\xff\xff\x7f");
    const std::string mended = withThumbnail(damaged, fresh);
    const std::string_view found = thumbnailIn(mended);
    EXPECT_TRUE(found.empty() || QByteArray(found.data(), std::ssize(found)) == *fresh) << at;
    EXPECT_EQ(mended.substr(0, 8), damaged.substr(0, 8)) << at;
  }
}

TEST(ThumbnailTest, HasTheOldSizeWhereThatIsSmallAndElseAStandardOne) {
  const QByteArray small = encodeJpeg(flatPicture({40, 30}, Qt::blue), {}, 90, ChromaSampling::halved);
  const QImage landscape = flatPicture({48, 32}, Qt::green), portrait = flatPicture({32, 48}, Qt::green);
  const QImage tiny = flatPicture({24, 16}, Qt::green), noise = noisePicture({640, 480});
  struct Case {
    const char* name;
    QByteArray old;
    QImage picture;
    std::size_t most;
    QSize size;
  };
  const Case cases[] = {
      {"small", small, landscape, 65'000, {40, 30}},
      {"small, on a picture on end", small, portrait, 65'000, {40, 30}},
      {"cut off before its frame header", small.left(20), landscape, 65'000, {160, 120}},
      {"not a picture, on a picture on end", "\xff\xd8\xff\xdbnot a picture\xff\xd9", portrait, 65'000, {120, 160}},
      {"stating 46340 x 46340", statingSize(small, {46340, 46340}), tiny, 65'000, {160, 120}},
      {"stating 16000 x 16000", statingSize(small, {16000, 16000}), tiny, 65'000, {160, 120}},
      {"too large for the room at its size", statingSize(small, {640, 480}), noise, 30'000, {160, 120}},
  };
  for (const auto& [name, old, picture, most, size] : cases) {
    SCOPED_TRACE(name);
    const auto fresh = thumbnailLike(old, picture, most);
    EXPECT_TRUE(fresh);
    if (!fresh) continue;
    EXPECT_LE(static_cast<std::size_t>(fresh->size()), most);
    EXPECT_EQ(QImage::fromData(*fresh, "jpeg").size(), size);
  }
}

TEST(ThumbnailTest, APictureWhoseBoundOverflowsIsNotEncoded) {
  // 6.4 GB that are never written, and so take no memory. Where they cannot be had, the picture is null.
  const QImage picture(46340, 46340, QImage::Format_RGB888);
  EXPECT_TRUE(encodeJpeg(picture, {}, 90, ChromaSampling::halved).isEmpty());
}

TEST(ThumbnailTest, LeavesTheValuesThatOtherDirectoriesPointToInItsData) {
  const QByteArray old = withComment(encodeJpeg(flatPicture({45, 30}, Qt::blue), {}, 90, ChromaSampling::halved),
                                     std::string(artist.substr(0, artist.size() - 1)));
  const auto smaller = thumbnailLike(old, flatPicture({48, 32}, Qt::green), 65'000);
  const auto larger = thumbnailLike(old, noisePicture({48, 32}), 65'000);
  ASSERT_TRUE(smaller && larger);
  ASSERT_LT(smaller->size(), old.size());
  ASSERT_GT(larger->size(), old.size());
  struct Case {
    const char* name;
    bool thumbnailLast;
    std::optional<QByteArray> fresh;
  };
  const Case cases[] = {
      {"smaller, at the end", true, smaller},
      {"larger, at the end", true, larger},
      {"removed from the end", true, std::nullopt},
      {"smaller, between the directories", false, smaller},
  };
  for (const auto& [name, thumbnailLast, fresh] : cases) {
    SCOPED_TRACE(name);
    const auto [block, artistAt] = blockWithArtistInThumbnail(old, thumbnailLast);
    ASSERT_TRUE(thumbnailIn(block) == old.toStdString());
    const std::string mended = withThumbnail(block, fresh);
    EXPECT_EQ(mended.substr(std::min(artistAt, mended.size()), artist.size()), artist);
    EXPECT_TRUE(thumbnailIn(mended) == (fresh ? fresh->toStdString() : std::string()));

    // The room that is left where the old data has to stay: enough for the smaller one behind the block.
    const std::size_t most = block.size() + block.size() % 2 + smaller->size();
    const auto fitting = thumbnailLike(old, flatPicture({48, 32}, Qt::green), roomForThumbnail(block, most));
    ASSERT_TRUE(fitting);
    EXPECT_LE(withThumbnail(block, fitting).size(), most);
  }
}

TEST(ThumbnailTest, DirectoriesThatPointAtOneAnotherAreEachVisitedOnce) {
  // 4,000 SubIFD entries in the first directory, each of the same 4,000 offsets into that directory: as many
  // directories to visit as there are entries there, each empty, and 16 million pointers to them.
  constexpr std::uint32_t entries = 4000, offsets = 4000, first = 8;
  constexpr std::uint32_t array = first + 2 + 12 * entries + 4, second = array + 4 * offsets,
                          data = second + 2 + 24 + 4;
  const QByteArray old = encodeJpeg(flatPicture({40, 30}, Qt::blue), {}, 90, ChromaSampling::halved);
  std::string block = std::string("II*\0", 4) + little32(first) + std::string{char(entries % 256), char(entries / 256)};
  for (std::uint32_t i = 0; i < entries; ++i) block += entry(0x014a, 4, offsets, array);
  block += little32(second);
  for (std::uint32_t i = 0; i < offsets; ++i) block += little32(first + 12 * (i % entries + 1));
  block += std::string("\2\0", 2) + longEntry(0x0201, data) + longEntry(0x0202, old.size()) + little32(0);
  block += old.toStdString();
  ASSERT_LT(block.size(), 65'000u);  // As one JPEG segment holds it.
  const long before = peakMegabytes();
  ASSERT_TRUE(thumbnailIn(block) == old.toStdString());

  const auto fresh = thumbnailLike(old, flatPicture({48, 32}, Qt::green), 65'000);
  ASSERT_TRUE(fresh);
  const std::string mended = withThumbnail(block, fresh);
  EXPECT_LT(peakMegabytes() - before, 32);
  EXPECT_TRUE(thumbnailIn(mended) == fresh->toStdString());
  EXPECT_EQ(mended.substr(0, data), block.substr(0, data).replace(second + 2 + 12 + 8, 4, little32(fresh->size())));
}

}  // namespace
