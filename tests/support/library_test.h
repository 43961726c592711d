/*
 * Prepares a data folder for each test and fills it with profile files whose LUT entries can be
 * told apart. The fixture first redirects the data location, then derives its paths from the new
 * user, and last creates the storage folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <filesystem>

#include "base/files.h"
#include "base/folders.h"
#include "profiles/profile_file.h"
#include "profiles/user.h"
#include "support/sandbox.h"

namespace velantor::test {

/// A LUT in which no two channels, and hardly two entries, are alike.
inline SquareLut numbered_lut(int seed) {
  SquareLut lut;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      // The table is 8 by 8 tiles of 64 by 64 entries: x = 130, y = 70 gives red 2, green 6 and
      // blue 1 * 8 + 2 = 10. With seed 1 that entry holds 2003, 3118 and 58525.
      const int red = x % 64, green = y % 64, blue = y / 64 * 8 + x / 64;
      lut.pixels[y * 512 + x] = {std::uint16_t(red * 1001 + seed), std::uint16_t(green * 503 + seed * 100),
                                 std::uint16_t(65535 - blue * 701)};
    }
  }
  return lut;
}

inline void flip_middle_byte(const std::string& path) {
  std::string bytes = read_file(path).value();
  char& middle = bytes[bytes.size() / 2];
  // Changes the byte even where it was an 'A' already. The file must not be empty.
  middle = middle == 'A' ? 'B' : 'A';
  ASSERT_FALSE(replace_file(path, bytes));
}

/// An empty storage folder, and a way to put profile files in it.
class LibraryTest : public testing::Test {
 protected:
  LibraryTest() { std::filesystem::create_directories(user.get_storage_dir()); }

  std::string write(const std::string& name, std::vector<SquareLut> luts) const {
    const std::string path = user.get_storage_dir() + "/" + name;
    EXPECT_FALSE(write_profile_file(path, {.id = name, .luts = std::move(luts)}, key));
    return path;
  }

  static platform::User fresh_user() {
    qputenv("XDG_DATA_HOME", make_folder().c_str());
    return platform::User(applicationId());
  }

  // Has to stay above cache_dir, which is initialised from it.
  const platform::User user = fresh_user();
  const std::string cache_dir = user.get_film_luts_cache_dir();
  const LutKey key = lut_key();
  const std::vector<SquareLut> three_luts{numbered_lut(1), numbered_lut(2), numbered_lut(3)};
};

}  // namespace velantor::test
