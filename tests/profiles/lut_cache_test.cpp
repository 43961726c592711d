/*
 * Checks when the cache may answer without reading the profile, and when it must read it again.
 * The main tool is damage_unseen(): it breaks the profile without a visible change, so a later
 * load succeeds only from the cache and fails if it reads the file. load() gives the LUTs, while
 * check() returns an error, which counts as true, when they could not be loaded. The last tests
 * cover a cache that cannot be written and folders outside the storage.
 */
#include "profiles/lut_cache.h"

#include <algorithm>

#include "support/library_test.h"

namespace velantor::test {
namespace {

namespace fs = std::filesystem;

class LutCacheTest : public LibraryTest {
 protected:
  std::vector<std::string> cache_files() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(cache_dir)) files.push_back(entry.path());
    // Directory order is not fixed; sorting makes files[0] and files[1] the same on every run.
    std::ranges::sort(files);
    return files;
  }

  /// Damages the profile file so that only reading it could tell.
  void damage_unseen() const {
    const auto time = fs::last_write_time(path);
    flip_middle_byte(path);
    // Flipping a byte keeps the size, and putting the time back hides the write as well.
    fs::last_write_time(path, time);
  }

  const LutCache cache{user, cache_dir, key};
  const std::string path = write("film.xmp", three_luts);
};

TEST_F(LutCacheTest, DoesNotReadAnUnchangedFileAgain) {
  ASSERT_TRUE(cache.load(path).value() == three_luts);
  damage_unseen();
  EXPECT_FALSE(cache.check(path, 3));
  EXPECT_TRUE(cache.load(path).value() == three_luts);
}

TEST_F(LutCacheTest, RebuildsADamagedCache) {
  ASSERT_TRUE(cache.load(path));
  const std::vector<std::string> files = cache_files();
  // Three LUTs make four cache files, and damage to any one of them must be noticed.
  ASSERT_EQ(files.size(), 4u);
  for (const std::string& file : files) {
    flip_middle_byte(file);
    EXPECT_TRUE(cache.load(path).value() == three_luts) << file;
  }
  // Each file is whole by itself here, but the second holds the content of the first, so the cache
  // must also tell which file belongs where.
  fs::copy_file(files[0], files[1], fs::copy_options::overwrite_existing);
  EXPECT_TRUE(cache.load(path).value() == three_luts);

  damage_unseen();
  EXPECT_TRUE(cache.load(path)) << "the cache is whole again";
}

TEST_F(LutCacheTest, NeverGivesTheLutsOfAnEarlierVersion) {
  ASSERT_TRUE(cache.load(path));
  // The same name and number of LUTs, so only the content tells the versions apart.
  const std::vector<SquareLut> changed{numbered_lut(4), numbered_lut(5), numbered_lut(6)};
  write("film.xmp", changed);
  EXPECT_FALSE(cache.check(path, 3));
  EXPECT_TRUE(cache.load(path).value() == changed);
}

TEST_F(LutCacheTest, TheCheckFindsWhatCouldNotBeLoaded) {
  ASSERT_FALSE(cache.check(path, 3));
  EXPECT_TRUE(LutCache(user, cache_dir, LutKey(32, 7)).check(path, 3));
  EXPECT_TRUE(cache.check(path + ".missing", 3));
  // Readable, but with two LUTs where three are expected.
  EXPECT_TRUE(cache.check(write("short.xmp", {numbered_lut(1), numbered_lut(2)}), 3));

  ASSERT_FALSE(cache.check(path, 3));
  // Only checks have run with this key so far, so the load has no cache to fall back on and must
  // read the damaged file.
  damage_unseen();
  EXPECT_FALSE(cache.load(path));
  EXPECT_TRUE(cache.check(path, 3)) << "a failed load withdraws the earlier verdict";
}

TEST_F(LutCacheTest, LoadsWhenTheCacheCannotBeWritten) {
  // Lasts until the end of the test, so the load runs under it.
  const FullDisk full;
  EXPECT_TRUE(cache.load(path).value() == three_luts);
}

TEST_F(LutCacheTest, StaysInsideTheStorageFolder) {
  const std::string storage = user.get_storage_dir();
  const std::string beside = storage + ".other";
  // Begins with the storage path but climbs out of it, so comparing the start of the text would
  // not be enough.
  const std::string climbing = storage + "/../" + applicationId() + ".other";
  fs::create_directory(beside);
  fs::copy_file(path, beside + "/film.xmp");

  for (const std::string& folder : {std::string(), beside, climbing}) {
    EXPECT_FALSE(cache.load(folder + "/film.xmp")) << folder;
    // The profile is valid here; only the cache folder is outside.
    EXPECT_FALSE(LutCache(user, folder, key).load(path)) << folder;
  }
  EXPECT_FALSE(fs::exists(cache_dir));
  // Only the profile copied above is there, so nothing was written beside the storage.
  EXPECT_EQ(std::distance(fs::directory_iterator(beside), {}), 1);
}

}  // namespace
}  // namespace velantor::test
