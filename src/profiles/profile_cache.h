#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "profiles/film_profile.h"
#include "profiles/lut_key.h"

namespace velantor::impl {

/// Keeps the profiles that were last used on the device, once for each device context. Any thread may ask, and loading
/// one profile does not hold up those who want another.
template <class Profile>
class ProfileCache {
 public:
  /// Enough for the film and the print of the edit beside the thumbnails under way. A film takes 25 MB.
  static constexpr std::size_t capacity = 8;

  /// Loads the profile file through the LUT cache in `cache_folder`, anew when the file has changed. Null when either
  /// path is empty or outside the storage folder, or the file is missing or damaged.
  std::shared_ptr<Profile> get(const void* command_queue, const std::string& path, const std::string& cache_folder,
                               const LutKey& key);

 private:
  struct Slot;

  std::shared_ptr<Slot> slot_for(const void* context, const std::string& path);

  std::mutex mutex_;
  std::list<std::shared_ptr<Slot>> slots_;  ///< The most recently used first.
};

using film_profile_cache = ProfileCache<FilmProfile>;
using camera_profile_cache = ProfileCache<CameraProfile>;

}  // namespace velantor::impl
