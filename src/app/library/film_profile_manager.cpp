/*
 * Reads the film and print stores into one library and answers questions about it by id, caption
 * or group. load() builds a new library aside, swaps it in under a mutex, then runs the reload
 * command and publishes the film list. Readers take a shared pointer through snapshot() and go on
 * without the lock, so a reload does not change a list while they walk it. The resolve methods
 * turn the captions of a record into file references in its state.
 */
#include "app/library/film_profile_manager.h"

#include "app/constants.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/settings_manager.h"
#include "base/folders.h"
#include "base/search.h"
#include "commands/command_manager.h"
#include "profiles/lut_cache.h"
#include "profiles/profile_file.h"
#include "profiles/profile_storage.h"
#include "state/state_record.h"

using velantor::find_by;
using velantor::log_category_flmctx;
using velantor::platform::ProfileRecord;

namespace {

bool isGroupName(const std::string& name) { return find_by(FilmProfileManager::group_names, name) != nullptr; }

// All films and favorites are views that getGroupProfiles() works out, not kinds of film. A record
// that claims one of them, or a group that is not known, counts as unsorted.
std::string groupOf(const ProfileRecord& film) {
  const bool isKindOfFilm = isGroupName(film.group) && film.group != FilmProfileManager::all_films_group &&
                            film.group != FilmProfileManager::favorites_group;
  return isKindOfFilm ? film.group : FilmProfileManager::unsorted_group;
}

// Damaged records could be read but their tables failed the check. They are kept apart so that
// resolveFilmProfile() can report them.
struct StoreContent {
  FilmProfileManager::FilmList sound;
  FilmProfileManager::FilmList damaged;
};

/// `kind` opens the log lines.
StoreContent readStore(const std::string& kind, const velantor::platform::User& user, const std::string& storePath,
                       const std::string& cacheFolder) {
  StoreContent content;
  const auto profiles = velantor::platform::ProfileStorage(storePath).list();
  if (!profiles) {
    logError(log_category_flmctx, kind + " profiles not found", profiles.error().message());
    // A store that cannot be listed gives two empty lists and no exception, so load() then
    // replaces the earlier library with one that lacks these profiles.
    return content;
  }

  const velantor::LutCache cache(user, cacheFolder, velantor::lut_key());
  for (const auto& [id, record] : *profiles) {
    const velantor::Error error =
        record ? cache.check(user.get_storage_dir() + record->local_path, velantor::ProfileFile::film_lut_count)
               : velantor::Error(velantor::ErrorCode::parse, "The record cannot be read");
    if (error) logError(log_category_flmctx, kind + " profile can't be initialized: ", id, error.message());
    // A record that could not be read has no data to keep, so it appears in the log but in neither
    // list.
    if (record) (error ? content.damaged : content.sound).push_back(*record);
  }
  return content;
}

/// An empty `localPath` leaves the reference with its id alone.
void bindReference(velantor::states::CLutFile& reference, const std::string& id, const std::string& localPath,
                   const std::string& storageFolder, const std::string& cacheFolder) {
  reference.set(id, localPath);
  // A profile without a local path is bound as absent, and its folders are blanked so that those
  // of an earlier profile do not stay behind.
  reference.is_exist = !localPath.empty();
  reference.set_storage_dir_path(reference.is_exist ? storageFolder : "");
  reference.set_cache_dir_path(reference.is_exist ? cacheFolder : "");
}

}  // namespace

// The library starts empty but not null, so the readers can use snapshot() before the first
// load().
FilmProfileManager::FilmProfileManager() : user_(velantor::applicationId()), library_(std::make_shared<Library>()) {}

void FilmProfileManager::init() {
  logInfo(log_category_flmctx, "Init user with", user_.get_application_id());
  // A failure here is logged and loading still goes ahead, with whatever the stores already hold.
  try {
    velantor::prepare_profile_files();
  } catch (const std::exception& exception) {
    logError(log_category_flmctx, "User instantiation fatal error:", exception.what());
  }
  load();
}

void FilmProfileManager::load() {
  StoreContent films = readStore("Film", user_, user_.get_film_store_path(), user_.get_film_luts_cache_dir());
  const StoreContent prints = readStore("Print", user_, user_.get_print_store_path(), user_.get_print_luts_cache_dir());
  auto library = std::make_shared<Library>(Library{std::move(films.sound), std::move(films.damaged)});
  // Only sound prints enter the library. Damaged ones leave no trace but their log line, unlike
  // damaged films.
  for (const ProfileRecord& print : prints.sound) library->prints.add(print);
  {
    // The lock covers the swap alone. It is released before the command and the subscribers run,
    // because they may call readers that take the same mutex.
    const std::lock_guard lock(libraryMutex_);
    library_ = std::move(library);
  }
  getManager<CommandManager>()->execute(velantor::command_reinit_reloaded_profiles);
  publish();
}

void FilmProfileManager::publish() { subject_.publish({filmList()}); }

// The returned pointer keeps its library alive after a reload. A method that needs several lookups
// to agree should take one snapshot and use it throughout.
std::shared_ptr<const FilmProfileManager::Library> FilmProfileManager::snapshot() const {
  const std::lock_guard lock(libraryMutex_);
  return library_;
}

// Only sound films count, so a store in which each film is damaged is reported as having none.
bool FilmProfileManager::hasProfiles() const { return !snapshot()->films.empty(); }

FilmProfileManager::FilmList FilmProfileManager::filmList() const { return snapshot()->films; }

PrintProfileList FilmProfileManager::printList() const { return snapshot()->prints; }

// A film can be in several groups at once: in all films, in its own kind, and in the favorites if
// its caption is marked. Favorites go by caption, so films that share a caption are marked
// together. An unknown group gives an empty list.
FilmProfileManager::GroupProfiles FilmProfileManager::getGroupProfiles(const std::string& group) const {
  const auto isMember = [&](const ProfileRecord& film) {
    if (group == favorites_group) return getManager<SettingsManager>()->isFavoriteProfile(film.caption);
    return group == all_films_group || group == groupOf(film);
  };
  GroupProfiles members;
  // Holding the snapshot in the loop's own variable keeps the films alive until the loop ends.
  for (const auto library = snapshot(); const ProfileRecord& film : library->films) {
    if (isMember(film)) members.emplace_back(film.id, film.caption);
  }
  return members;
}

std::string FilmProfileManager::firstProfileCaption() const {
  const auto library = snapshot();
  return library->films.empty() ? "" : library->films.front().caption;
}

// Takes the first match in list order. Without one the caption is empty, and resolvePrintProfile()
// then logs an error and leaves the state as it was.
std::string FilmProfileManager::defaultPrintProfileCaption() const {
  for (const auto library = snapshot(); const PrintProfileItem& print : library->prints) {
    if (print.caption.find("Kodak Endura Glossy") != std::string::npos) return print.caption;
  }
  return "";
}

std::string FilmProfileManager::getCaptionById(const std::string& id) const {
  const auto library = snapshot();
  const ProfileRecord* film = find_by(library->films, id, &ProfileRecord::id);
  return film ? film->caption : "";
}

std::string FilmProfileManager::getIdByCaption(const std::string& caption) const {
  const auto library = snapshot();
  const ProfileRecord* film = find_by(library->films, caption, &ProfileRecord::caption);
  return film ? film->id : "";
}

// Falls back on the first film when the id is unknown, and on an empty record when there are no
// films. A caller that must notice an unknown id can use getCaptionById(), which gives an empty
// text instead.
ProfileRecord FilmProfileManager::getProfileById(const std::string& id) const {
  const auto library = snapshot();
  if (const ProfileRecord* film = find_by(library->films, id, &ProfileRecord::id)) return *film;
  logWarning(log_category_flmctx, "Could not find profile by id: ", id);
  if (library->films.empty()) return {};
  logWarning(log_category_flmctx, "Substituting with default film profile...");
  return library->films.front();
}

void FilmProfileManager::resolveFilmProfile(StateRecord& record) const {
  const auto library = snapshot();
  const std::string& caption = record.captions.film_caption;
  // This only reports. The search goes on, because a sound film may have the same caption as the
  // damaged one.
  if (find_by(library->damagedFilms, caption, &ProfileRecord::caption)) {
    logError(log_category_flmctx, "Film profile not initialized: ", caption);
  }
  // Without a match the reference keeps what it held; no other film takes its place.
  if (const ProfileRecord* film = find_by(library->films, caption, &ProfileRecord::caption)) {
    bindReference(record.state.film.profile, film->id, film->local_path, user_.get_storage_dir(),
                  user_.get_film_luts_cache_dir());
  }
}

void FilmProfileManager::resolvePrintProfile(StateRecord& record) const {
  if (record.captions.print_caption.empty()) {
    logError(log_category_flmctx, "Print profile not defined");
    return;
  }
  const auto library = snapshot();
  const PrintProfileItem* print = find_by(library->prints, record.captions.print_caption, &PrintProfileItem::caption);
  if (!print) return;

  velantor::State& state = record.state;
  bindReference(state.print_options.print_media.profile, print->id, print->localPath, user_.get_storage_dir(),
                user_.get_print_luts_cache_dir());
  // These three settings belong to the print and overwrite the state's own, two of them in its
  // film part. Choosing another print therefore changes how the film is treated too.
  state.film.profile.normalize = print->normalize;
  state.film.compensate_paper = print->compensatePaper;
  state.print_options.cineon_print_space = print->cineonPrintSpace;
}

void FilmProfileManager::updateStateCaptions(StateRecord& record) const {
  StateCaptions& captions = record.captions;
  // A caption that is already there wins over the id. If the id is unknown as well, the caption
  // stays empty.
  if (captions.film_caption.empty()) captions.film_caption = getCaptionById(record.state.film.profile.id);
  if (!isGroupName(captions.film_group)) captions.film_group = all_films_group;
}

void FilmProfileManager::adjustToImageWidth(velantor::State& state, float longerSide) const {
  constexpr velantor::states::CanvasSize usual;
  constexpr float reference_side = 3840;
  if (longerSide > usual.width && getManager<SettingsManager>()->highResolutionGrain) {
    // Both sides grow by the same factor, which keeps their proportion. A longer side of 7680
    // gives 7680 / 3840 = 2 and so doubles the usual canvas.
    state.grain_options.canvas_size = {usual.width * longerSide / reference_side,
                                       usual.height * longerSide / reference_side};
  }
}
