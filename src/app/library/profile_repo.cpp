/*
 * Reads the index files of tool profiles from JSON and answers lookups in them. The first get for
 * a record type runs load_lists, which tries one file per mode through read and keeps the lists
 * for the rest of the program. Later calls only choose among those lists and return a copy. The
 * cereal load functions define the members of the files, and the words templates supply the
 * folder, file and root names for each stage.
 */
#include "app/library/profile_repo.h"

#include <QFile>
#include <algorithm>
#include <map>

#include "app/logger.h"
#include "base/files.h"
#include "base/folders.h"
#include "state/record_json.h"

namespace velantor {

namespace states::detail {

// The texts are the member names in the index files, so renaming one breaks the reading of
// existing files. The version parameter selects cereal's versioned form, and its value is not
// used.
template <class Archive, class Record>
void load(Archive& archive, ProfileItem<Record>& item, std::uint32_t /*version*/) {
  using cereal::make_nvp;
  archive(make_nvp("name", item.name), make_nvp("id", item.id), make_nvp("profile", item.profile));
}

template <class Archive, class Record>
void load(Archive& archive, ProfileList<Record>& list, std::uint32_t /*version*/) {
  using cereal::make_nvp;
  archive(make_nvp("name", list.name), make_nvp("group_name", list.group_name), make_nvp("revision", list.revision),
          make_nvp("default_id", list.default_id), make_nvp("profiles", list.profiles));
}

namespace {

// Returns a copy of the item, so the result outlives the list that was searched. An empty range
// gives not_found.
template <class Iterator, class Predicate>
Expected<std::iter_value_t<Iterator>> find_item(Iterator begin, Iterator end, Predicate matches) {
  const Iterator found = std::find_if(begin, end, matches);
  if (found == end) return failure(ErrorCode::not_found, {});
  return *found;
}

}  // namespace

// Searches from the back, so a later item overrides an earlier one with the same id: among the ids
// a, b, a, looking for a gives the third.
template <class Record>
auto ProfileList<Record>::find_by_id(const std::string& id) const -> Expected<Item> {
  return find_item(profiles.rbegin(), profiles.rend(), [&](const Item& item) { return item.id == id; });
}

template <class Record>
auto ProfileList<Record>::find_by_profile(const Record& record) const -> Expected<Item> {
  return find_item(profiles.begin(), profiles.end(), [&](const Item& item) { return item.profile == record; });
}

// An item without a name or an id is skipped even if it matches, so an empty default_id finds
// nothing.
template <class Record>
auto ProfileList<Record>::find_default() const -> Expected<Item> {
  return find_item(profiles.begin(), profiles.end(),
                   [&](const Item& item) { return item.is_listed() && item.id == default_id; });
}

}  // namespace states::detail

namespace {

/// The kind names the folder of a stage's files; the group names the files and their root member.
struct Words {
  const char* kind;
  const char* group;
};

// The general case leaves both words null, so every record type in use needs its own
// specialization below.
template <class Record>
constexpr Words words{};
template <>
constexpr Words words<states::Bloom>{"bloom", "film"};
template <>
constexpr Words words<states::Halation>{"halation", "film"};
template <>
constexpr Words words<states::Grain>{"grain", "film"};
template <>
constexpr Words words<states::FilmDamage>{"damage", "dirt"};

// For grain in cinematic mode the path ends in profiles/grain/index_cinematic_film.json. A file
// that is missing or unreadable is logged and leaves its mode out of the map, which get takes as
// the sign to fall back.
template <class Record>
auto load_lists() {
  constexpr std::pair<ProfileMode, const char*> prefixes[] = {
      {ProfileMode::any, "index_"}, {ProfileMode::cinematic, "index_cinematic_"}, {ProfileMode::photo, "index_photo_"}};

  std::map<ProfileMode, typename profile_repo<Record>::List> lists;
  for (const auto& [mode, prefix] : prefixes) {
    const auto [kind, group] = words<Record>;
    const std::string path = resourcesFolder() + "/profiles/" + kind + "/" + prefix + group + ".json";
    if (!QFile::exists(QString::fromStdString(path))) {
      diagnostic_log("Tool profile %s has not been found", path.c_str());
    } else if (auto list = profile_repo<Record>::read(path)) {
      lists.emplace(mode, std::move(*list));
    } else {
      logError(log_category_tools, "Tool profile index could not be read:", path, list.error().message());
    }
  }
  return lists;
}

}  // namespace

template <class Record>
auto profile_repo<Record>::read(const std::string& path) -> Expected<List> {
  return read_file(path).and_then([](const std::string& document) -> Expected<List> {
    List list;
    // The pair refers to the local list, so loading the root member fills it. On an error the list
    // is dropped, however much of it was filled.
    auto root = cereal::make_nvp(words<Record>.group, list);
    if (const Error error = json::load(document, root)) return failure(ErrorCode::io, error.message());
    return list;
  });
}

template <class Record>
auto profile_repo<Record>::get(ProfileMode mode) -> Expected<List> {
  // Each record type has its own static map, initialized once even if threads call together. Files
  // changed later are not read again.
  static const auto lists = load_lists<Record>();
  // With only the general file present, a request for photo finds nothing at first and then takes
  // the list of any. A request for any just looks twice.
  for (const ProfileMode candidate : {mode, ProfileMode::any}) {
    if (const auto found = lists.find(candidate); found != lists.end()) return found->second;
  }
  return failure(ErrorCode::not_found, error_format("Could not find profile repository: %s", words<Record>.group));
}

// The template bodies are in this source file, so other sources can link only to the types
// instantiated here. A new record type needs a line in both groups, besides its words.
template struct states::detail::ProfileList<states::Bloom>;
template struct states::detail::ProfileList<states::Halation>;
template struct states::detail::ProfileList<states::Grain>;
template struct states::detail::ProfileList<states::FilmDamage>;
template struct profile_repo<states::Bloom>;
template struct profile_repo<states::Halation>;
template struct profile_repo<states::Grain>;
template struct profile_repo<states::FilmDamage>;

}  // namespace velantor
