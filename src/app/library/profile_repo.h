#pragma once

#include <string>
#include <vector>

#include "base/error.h"

namespace velantor {

namespace states::detail {

/// Ready-made settings for one stage.
template <class Record>
struct ProfileItem {
  std::string name;
  std::string id;
  Record profile;

  bool is_listed() const { return !name.empty() && !id.empty(); }
};

/// The content of one index file.
template <class Record>
struct ProfileList {
  using Item = ProfileItem<Record>;

  int revision = 1;
  std::string name;
  std::string group_name;
  std::string default_id;
  std::vector<Item> profiles;

  /// The last item with that id.
  Expected<Item> find_by_id(const std::string& id) const;
  /// The first item whose settings equal `record`.
  Expected<Item> find_by_profile(const Record& record) const;
  /// The first listed item with the `default_id`.
  Expected<Item> find_default() const;
};

}  // namespace states::detail

/// Chooses among the index files of a stage.
enum class ProfileMode { any = -1, cinematic = 0, photo = 1 };

/// The tool profiles of a grain, halation, bloom or film damage record, from "profiles" in the resources.
template <class Record>
struct profile_repo {
  using List = states::detail::ProfileList<Record>;

  /// The list of that mode, or else of `ProfileMode::any`. The files are read at the first call.
  static Expected<List> get(ProfileMode mode);
  /// The list in one file, all or nothing.
  static Expected<List> read(const std::string& path);
};

}  // namespace velantor
