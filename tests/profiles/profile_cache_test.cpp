/*
 * Checks the cache that turns profile files into LUT textures on the device and shares them
 * between callers. get() in the fixture fills in the queue, folder and key, and a null result
 * means the film could not be had. The tests cover the order of the LUTs, sharing across threads,
 * a file that changes, and which films are dropped when the cache is full.
 */
#include "profiles/profile_cache.h"

#include <future>

#include "gpu/gpu_device_cache.h"
#include "gpu/lut/clut.h"
#include "support/gpu_test.h"
#include "support/library_test.h"

namespace velantor::test {
namespace {

class ProfileCacheTest : public LibraryTest {
 protected:
  std::shared_ptr<FilmProfile> get(const std::string& file) { return cache.get(queue(), file, cache_dir, key); }

  impl::film_profile_cache cache;
};

/// Whether the cube holds `numbered_lut(seed)`, judged at red 63, green 5 and blue 42.
testing::AssertionResult holds(const std::shared_ptr<CLut>& cube, int seed) {
  // Red runs fastest, then green, then blue, so the texel is at (42 * 64 + 5) * 64 + 63. Green
  // tells the seeds apart: one step moves it by 100 / 65535, about 0.0015, well above the
  // tolerance of 0.0001, while red moves by far less.
  std::vector<Pixel> texels(64 * 64 * 64);
  EXPECT_FALSE(cube->get_texture()->get_contents(texels.data(), texels.size() * sizeof(Pixel)));
  return near(texels[(42 * 64 + 5) * 64 + 63],
              {(63 * 1001 + seed) / 65535.f, (5 * 503 + seed * 100) / 65535.f, (65535 - 42 * 701) / 65535.f, 1}, 1e-4f);
}

TEST_F(ProfileCacheTest, PutsTheLutsOnTheDeviceInTheirOrder) {
  const std::string path = write("film.xmp", three_luts);
  const auto film = get(path);
  // three_luts holds the seeds 1, 2 and 3, so the index plus one names the expected LUT.
  for (int index = 0; index < 3; ++index) EXPECT_TRUE(holds(film->get_clut(index), index + 1));
  EXPECT_EQ(film->get_clut(3), nullptr);
  EXPECT_TRUE(holds(impl::camera_profile_cache().get(queue(), path, cache_dir, key)->get_clut(), 1));
}

TEST_F(ProfileCacheTest, LoadsOnceForAllQueuesAndThreads) {
  const std::string path = write("film.xmp", three_luts);
  queue();
  const void* other_queue = gpu_device_cache::instance().get_default_command_queue();
  // Both threads ask for the same file at about the same time through different queues; getting
  // the same object proves a single shared entry.
  auto other = std::async(std::launch::async, [&] { return cache.get(other_queue, path, cache_dir, key); });
  const auto film = get(path);
  EXPECT_NE(film, nullptr);
  EXPECT_EQ(other.get(), film);
  // Only after other.get(), as the thread uses this queue until then.
  gpu_device_cache::instance().return_command_queue(other_queue);
}

TEST_F(ProfileCacheTest, FollowsTheFile) {
  const std::string path = write("film.xmp", {numbered_lut(1)});
  const auto before = get(path);
  write("film.xmp", {numbered_lut(7)});
  EXPECT_TRUE(holds(get(path)->get_clut(0), 7));
  // The old film must stay as it was for whoever still holds it, so a change makes a new object.
  EXPECT_TRUE(holds(before->get_clut(0), 1)) << "a render under way keeps its film";

  EXPECT_EQ(cache.get(queue(), path, "", key), nullptr);
  EXPECT_EQ(get(""), nullptr);
  // The film is cached by now, but damage to its file must still be noticed.
  flip_middle_byte(path);
  EXPECT_EQ(get(path), nullptr);
}

TEST_F(ProfileCacheTest, BrowsingDropsOldFilmsButNotTheOneInUse) {
  const std::string edit = write("edit.xmp", {numbered_lut(0)});
  // Weak pointers, so the test itself keeps no film alive and sees what the cache drops.
  const std::weak_ptr<FilmProfile> in_use = get(edit);
  std::vector<std::weak_ptr<FilmProfile>> browsed;
  // As many browsed films as the capacity, plus the edit, make one too many. The edit is fetched
  // again after each of them and so is never the one used longest ago; the first browsed film has
  // to go.
  for (std::size_t index = 0; index < cache.capacity; ++index) {
    const std::string path = edit + std::to_string(index);
    std::filesystem::copy_file(edit, path);
    browsed.push_back(get(path));
    get(edit);
  }
  EXPECT_FALSE(in_use.expired());
  EXPECT_TRUE(browsed[0].expired());
  EXPECT_FALSE(browsed[1].expired());
}

}  // namespace
}  // namespace velantor::test
