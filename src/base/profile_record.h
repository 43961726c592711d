#pragma once

#include <string>

namespace velantor::platform {

/// One film or print of the profile library.
struct ProfileRecord {
  std::string id;
  std::string caption;
  std::string local_path;  ///< The profile file, relative to the storage folder; starts with "/".
};

}  // namespace velantor::platform
