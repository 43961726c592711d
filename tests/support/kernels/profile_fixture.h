#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "base/folders.h"
#include "profiles/profile_file.h"
#include "profiles/user.h"
#include "state/clut_file.h"

namespace velantor::test {

/// What LUT `index` of every test profile makes of a colour. It is linear, so that interpolation adds no error, and
/// unlike for every LUT and channel.
inline std::array<double, 3> test_stock(int index, double red, double green, double blue) {
  const double lift = 0.1 * index;
  return {0.7 * red + 0.1 * blue + lift, 0.2 * red + 0.5 * green + lift / 2, 0.1 * green + 0.8 * blue + 0.1 - lift / 2};
}

/// Writes a profile of that many LUTs into the film library.
inline states::CLutFile install_profile(const std::string& name, int lut_count) {
  constexpr int size = SquareLut::size;
  ProfileFile profile{name, name, "Tests", std::vector<SquareLut>(lut_count)};
  for (int index = 0; index < lut_count; ++index) {
    for (int entry = 0; entry < size * size * size; ++entry) {
      const int red = entry % size, green = entry / size % size, blue = entry / size / size;
      const auto color = test_stock(index, red / (size - 1.0), green / (size - 1.0), blue / (size - 1.0));
      auto& pixel = profile.luts[index].pixels[SquareLut::index_of(red, green, blue)];
      for (int channel = 0; channel < 3; ++channel) pixel[channel] = std::lround(color[channel] * SquareLut::white);
    }
  }

  const platform::User user(applicationId());
  states::CLutFile file;
  file.set(name, "/" + name + ".xmp");
  file.is_exist = true;
  file.set_storage_dir_path(user.get_storage_dir());
  file.set_cache_dir_path(user.get_film_luts_cache_dir());
  std::filesystem::create_directories(user.get_storage_dir());
  EXPECT_FALSE(write_profile_file(file.get_path(), profile, lut_key()));
  return file;
}

}  // namespace velantor::test
