#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/error.h"
#include "profiles/lut_key.h"
#include "profiles/square_lut.h"
#include "profiles/user.h"

namespace velantor {

/// The way from a profile file to its LUTs. It remembers on disk which files it has found sound, and their decoded
/// LUTs. It reads and writes only inside the user's storage folder, since the paths may come from a preset.
/// Several threads and processes may use one folder at once.
class LutCache {
 public:
  LutCache(platform::User user, std::string folder, LutKey key);

  /// A text that changes whenever the file or the key does. Fails for a file that is missing or may not be opened.
  Expected<std::string> fingerprint(const std::string& path) const;

  /// Tells whether `load` can give at least `lut_count` LUTs. A file that has not changed since it was last found
  /// sound is not read again.
  Error check(const std::string& path, std::size_t lut_count) const;

  /// Takes the LUTs from the cache, or, where that is missing, stale or damaged, from the file, and mends the cache.
  Expected<std::vector<SquareLut>> load(const std::string& path) const;

 private:
  class Entry;

  platform::User user_;
  std::string folder_;
  LutKey key_;
};

}  // namespace velantor
