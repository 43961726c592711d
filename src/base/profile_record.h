#pragma once

#include <string>

namespace velantor::platform {

/// One film or print of the profile library.
struct ProfileRecord {
  std::string id;
  std::string caption;
  std::string local_path;  ///< The profile file, relative to the storage folder; starts with "/".
  std::string group;       ///< The kind of film, such as "Color Negative".
  std::string revision;    ///< Changes whenever the content of the profile file does.
  int position = 0;        ///< Profiles are listed by rising position, then by id.
  bool published = true;

  bool operator==(const ProfileRecord&) const = default;
};

}  // namespace velantor::platform
