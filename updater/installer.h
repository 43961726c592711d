#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/profile_record.h"
#include "profiles/lut_key.h"
#include "profiles/user.h"

namespace velantor::updater {

/// Bakes recipes into profile files and enters them in the user's stores.
///
/// A file is replaced in one step and before its record, so an editor that is open, or starts after the installer was
/// killed, finds every listed profile whole. Profiles without a recipe are left alone.
class Installer {
 public:
  /// `model_version` is any text that changes with the film model. Each baked recipe gets a line in `progress`.
  Installer(platform::User user, LutKey key, std::string model_version, std::ostream& progress);

  /// Installs the recipes in the folders "films" and "prints" of `resources`, except those that are installed,
  /// unchanged and sound. A recipe that fails does not keep the others out; every failure is returned.
  std::vector<Error> install(const std::string& resources) const;

 private:
  struct Shelf;

  std::vector<Error> install(const Shelf& shelf) const;
  Expected<platform::ProfileRecord> install(const Shelf& shelf, const std::string& recipe_path,
                                            const std::vector<platform::ProfileRecord>& installed) const;

  platform::User user_;
  LutKey key_;
  std::string model_version_;
  std::ostream& progress_;
  mutable std::mutex progress_mutex_;
};

}  // namespace velantor::updater
