/*
 * Checks two caches, one of textures for encoded images and one of choices for damage patches.
 * Asking again with the same key must return the first answer, and keys that differ slightly must
 * stay apart.
 */
#include "overscan/patch_cache.h"
#include "overscan/patch_params_cache.h"
#include "support/encoded_pictures.h"
#include "support/gpu_test.h"

namespace velantor {
namespace {

TEST(PatchCache, KeepsOneTextureForEachImage) {
  const auto file = test::plain_png(4, 2, 128);
  const auto image = [&](EncodedImage data, std::size_t height) {
    return std::make_shared<states::PatchImage>(states::PatchImage{.data = data, .width = 4, .height = height});
  };
  impl::patch_cache cache;
  const Texture texture = cache.get(test::queue(), image(file, 2), 100).texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(test::download(texture).at(3, 1)[0], 0.5f);
  // A new PatchImage is built for each call, so this hit cannot rest on the pointer's address.
  EXPECT_EQ(cache.get(test::queue(), image(file, 2), 100).texture, texture);
  // A weighted sum of the fields would take these two for the same.
  EXPECT_NE(cache.get(test::queue(), image(file, 3), 0).texture, texture);

  EXPECT_EQ(cache.get(test::queue(), nullptr, 0).texture, nullptr);
  // Skipping nine bytes removes the PNG signature, so decoding fails and must give no texture.
  EXPECT_EQ(cache.get(test::queue(), image(EncodedImage(file).subspan(9), 2), 0).texture, nullptr);
}

TEST(PatchParamsCache, RemembersAChoiceForItsTypeSlotAndWholeSliderSteps) {
  const auto type = [](float scale, float size_balance, const char* id = "dust") {
    states::PatchState state{.id = id};
    state.scale.value = scale;
    state.size_balance.value = size_balance;
    return state;
  };
  impl::patch_params_cache cache;
  EXPECT_EQ(cache.get_index(1, type(0.2f, 1), 0), 1u);
  // The first argument is kept only for a new key: 0.7 shares the whole step 0 with 0.2, so the 2
  // is dropped.
  EXPECT_EQ(cache.get_index(2, type(0.7f, 1), 0), 1u);
  EXPECT_EQ(cache.get_index(3, type(100, 0), 0), 3u);  // The same weighted sum.
  EXPECT_EQ(cache.get_index(4, type(0.2f, 1), 1), 4u);
  EXPECT_EQ(cache.get_index(5, type(0.2f, 1, "hairs"), 0), 5u);

  cache.get_params({.angle = 1}, type(0, 0), 0);
  // The entry made with angle 1 answers here. The reference must still read 1 after the cache is
  // cleared and the same key is filled again.
  const patch_params_t& held = cache.get_params({.angle = 2}, type(0, 0), 0);
  cache.clear();
  EXPECT_EQ(cache.get_params({.angle = 3}, type(0, 0), 0).angle, 3);
  EXPECT_EQ(cache.get_index(6, type(0.2f, 1), 0), 6u);
  EXPECT_EQ(held.angle, 1);
}

}  // namespace
}  // namespace velantor
