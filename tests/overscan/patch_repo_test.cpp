/*
 * Checks that the supplied damage marks are complete and free of duplicates, and that a bundle
 * groups its images by area in pixels, drops files it cannot decode and brings the groups to an
 * equal count.
 */
#include "overscan/patch_repo.h"

#include <gmock/gmock.h>

#include <set>

#include "support/encoded_pictures.h"

namespace velantor {
namespace {

TEST(PatchRepo, HoldsTheThreeTypesWithMarksThatAllDiffer) {
  const struct {
    const char* id;
    std::vector<std::size_t> sizes;
    std::size_t count;
  } types[] = {{"dust", {256, 1024, 4096, 16384}, 200},
               {"hairs", {4096, 16384, 65536}, 200},
               {"scratches", {8192, 32768, 65536, 262144}, 50}};

  patch_repo repo;
  EXPECT_EQ(repo.reload(), 3u);
  EXPECT_THAT(repo.get_ids({}), testing::ElementsAre(fnv1a("dust"), fnv1a("hairs"), fnv1a("scratches")));
  for (const auto& type : types) {
    SCOPED_TRACE(type.id);
    const auto bundle = repo.get(fnv1a(type.id));
    EXPECT_EQ(bundle->get_state().id, type.id);
    ASSERT_EQ(bundle->get_sizes(), type.sizes);
    for (const std::size_t size : type.sizes) {
      std::set<std::vector<std::uint8_t>> files;
      for (std::size_t i = 0; i < bundle->get_count(size); ++i) {
        const EncodedImage file = bundle->get_image(size, i)->data;
        // Whole files are compared, so a repeated mark would leave the set smaller than the
        // expected count.
        files.emplace(file.begin(), file.end());
      }
      EXPECT_EQ(files.size(), type.count);

      const auto image = bundle->get_image(size, 0);
      const cv::Mat pixels = test::decode(image->data);
      EXPECT_EQ(pixels.type(), CV_8UC3);
      EXPECT_EQ(pixels.size(), cv::Size(image->width, image->height));
    }
  }
}

TEST(PatchBundle, SkipsBadFilesAndEvensOutItsGroups) {
  const auto small = test::plain_png(2, 3, 0), large = test::plain_png(4, 4, 0);
  const std::vector<std::uint8_t> text(100, 'x');
  // The text and the empty file cannot be decoded, which leaves one image of 2 * 3 = 6 pixels and
  // four of 16. Both groups end with three: the small one is repeated and a large one is left out.
  const PatchBundle bundle({}, {large, text, {}, small, large, large, large}, 0, {}, 3);

  EXPECT_THAT(bundle.get_sizes(), testing::ElementsAre(6, 16));
  EXPECT_EQ(bundle.get_count(6), 3u);
  EXPECT_EQ(bundle.get_count(16), 3u);
  // Indices wrap around the group: 5 in a group of three is 2.
  EXPECT_EQ(bundle.get_image(16, 5), bundle.get_image(16, 2));
  EXPECT_NE(bundle.get_image(16, 5), bundle.get_image(16, 1));
  EXPECT_EQ(bundle.get_image(7, 0), nullptr);
}

}  // namespace
}  // namespace velantor
