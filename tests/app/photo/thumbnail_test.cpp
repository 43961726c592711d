#include "app/photo/thumbnail.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <functional>
#include <numeric>

#include "support/exiftool.h"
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

TEST(ThumbnailTest, ACutOrDamagedBlockIsNeverReadBeyondItsEnd) {
  const std::string block = exifBlockWithThumbnail(velantor::test::make_folder());
  const std::string_view old = thumbnailIn(block);
  ASSERT_FALSE(old.empty());
  ASSERT_LE(block.data() + block.size() - (old.data() + old.size()), 1);  // At most a byte that pads it.
  const QImage picture = flatPicture({48, 32}, Qt::green);
  const auto fresh = thumbnailLike(QByteArray(old.data(), std::ssize(old)), picture, 65'000);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(QImage::fromData(*fresh).size(), QSize(40, 30));

  for (std::size_t size = 0; size < static_cast<std::size_t>(old.data() + old.size() - block.data()); ++size) {
    const std::string cut = block.substr(0, size);
    EXPECT_TRUE(thumbnailIn(cut).empty()) << size;
    const std::string mended = withThumbnail(cut, fresh);
    EXPECT_TRUE(thumbnailIn(mended).empty()) << size;  // Dropped, as its data was cut off.
  }
  // A thumbnail said to take up all but the header.
  const auto number = [&](std::uint32_t value) {
    std::string bytes(4, '\0');
    block.starts_with("MM") ? qToBigEndian(value, bytes.data()) : qToLittleEndian(value, bytes.data());
    return bytes;
  };
  std::string overlapping = block;
  const std::size_t start = old.data() - block.data();
  overlapping.replace(overlapping.find(number(start)), 4, number(8));
  overlapping.replace(overlapping.find(number(old.size())), 4, number(block.size() - 8));
  const std::string mended = withThumbnail(overlapping, fresh);
  ASSERT_GE(mended.size(), start);
  EXPECT_LE(std::inner_product(mended.begin(), mended.begin() + static_cast<std::ptrdiff_t>(start), overlapping.begin(),
                               0, std::plus<>(), std::not_equal_to<>()),
            4);  // Only the link to the thumbnail's directory.
  EXPECT_TRUE(thumbnailIn(mended).empty());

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

}  // namespace
