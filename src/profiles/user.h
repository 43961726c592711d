#pragma once

#include <string>

namespace velantor::platform {

/// Where the user's profile library lies. Making one touches no file.
class User {
 public:
  explicit User(std::string application_id);

  const std::string& get_application_id() const { return application_id_; }
  /// The folder that every `ProfileRecord::local_path` is relative to.
  const std::string& get_storage_dir() const { return storage_dir_; }

  std::string get_film_luts_cache_dir() const { return storage_dir_ + "/LUTs/film/cache"; }
  std::string get_print_luts_cache_dir() const { return storage_dir_ + "/LUTs/print/cache"; }
  std::string get_film_store_path() const { return storage_dir_ + "/film_profiles_1_4.db"; }
  std::string get_print_store_path() const { return storage_dir_ + "/print_profiles_1_4.db"; }

  /// Whether `path` names something below the storage folder, without a ".." that could lead out of it again.
  bool contains(const std::string& path) const;

 private:
  std::string application_id_;
  std::string storage_dir_;
};

}  // namespace velantor::platform
