#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "base/profile_record.h"

namespace velantor::states {

/// Refers to the LUT file of a film, a print or a camera in the profile library.
struct CLutFile {
  std::string id;
  bool is_exist = false;  ///< The profile has a file to load.
  bool normalize = true;  ///< The chain normalises the picture after this profile.
  std::uint64_t id_hash = std::numeric_limits<std::uint64_t>::max();
  std::string local_path;  ///< Relative to `storage_dir_path`.
  std::string cache_dir_path;
  std::string storage_dir_path;

  CLutFile() = default;
  CLutFile(const CLutFile&) = default;
  /// Unlike the copy constructor, takes `id_hash` afresh from the id.
  CLutFile& operator=(const CLutFile& other);

  std::string get_id() const { return id; }
  std::string get_path() const { return storage_dir_path + local_path; }
  std::string get_cache_dir_path() const { return cache_dir_path; }

  void set(const std::string& new_id, const std::string& new_local_path);
  void set_profile(const platform::ProfileRecord& record) { set(record.id, record.local_path); }
  void set_cache_dir_path(std::string path) { cache_dir_path = std::move(path); }
  void set_storage_dir_path(std::string path) { storage_dir_path = std::move(path); }
};

}  // namespace velantor::states
