#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/profile_record.h"

namespace velantor::platform {

/// A row of a store.
struct StoredProfile {
  std::string id;
  std::optional<ProfileRecord> record;  ///< Empty when the row cannot be decoded.
};

/// The SQLite database that lists the films, or the prints, of the library. It is open only during a call, so one
/// process may read it while another writes.
class ProfileStorage {
 public:
  enum class Scope {
    published,  ///< The unpublished profiles too when VELANTOR_TEST_MODE_PROFILES is set.
    all,
  };

  explicit ProfileStorage(std::string path) : path_(std::move(path)) {}

  /// The profiles by position and id. Fails with `parse` when the file is no sound database, and creates nothing when
  /// there is none.
  Expected<std::vector<StoredProfile>> list(Scope scope = Scope::published) const;

  /// Adds the records, or replaces those of the same ids, all or none. Creates the database when there is none.
  Error save(const std::vector<ProfileRecord>& records) const;

 private:
  std::string path_;
};

}  // namespace velantor::platform
