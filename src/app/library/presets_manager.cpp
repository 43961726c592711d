/*
 * Loads the presets of three folders and two fixed entries into one list in memory, and derives
 * from it the filtered and sorted list that is shown. A publication of the UI state runs
 * buildPresetList, which replaces the shown copy and publishes it when its sequence of paths
 * differs. Saving and deleting work on the file first and change the lists only after that has
 * succeeded. Applying a preset copies its record into the render queue, completes it there and
 * commits. Entries are identified by path, and init must run first, since it fills the list and
 * obtains the UI manager.
 */
#include "app/library/presets_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "app/constants.h"
#include "app/library/default_state.h"
#include "app/library/film_profile_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "base/clock.h"
#include "base/folders.h"
#include "base/hash.h"
#include "base/search.h"
#include "state/preset_file.h"

namespace {

constexpr auto log_category = velantor::log_category_prmgr;

bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// QDir::mkdir makes a single level, so the parent folder must exist already. A failure is only
// logged, and the caller carries on.
void createFolder(const std::string& folder, std::string_view failure) {
  const QDir dir(QString::fromStdString(folder));
  if (!dir.exists() && !QDir().mkdir(dir.path())) logError(log_category, failure, folder);
}

int indexOf(const PresetsManager::Choices& choices, const std::string& key) {
  return velantor::index_of(choices, key, &PresetsManager::Choices::value_type::first);
}

// The -1 that indexOf gives for an unknown key is refused like an index past the end: with three
// sorts, 0 to 2 give a key, while -1 and 3 give an empty one and a log entry.
std::string keyAt(const PresetsManager::Choices& choices, int index, std::string_view failure) {
  if (index >= 0 && index < std::ssize(choices)) return choices[index].first;
  logError(log_category, failure);
  return {};
}

/// An unknown key leaves the order as it is.
void sortPresets(std::vector<PresetEntry>& entries, const std::string& sort) {
  // The sorts are stable, so presets that compare equal keep the order they had in the list. Times
  // are compared as text, which agrees with their order as numbers while they have the same count
  // of digits.
  if (sort == PresetsManager::sortNewerFirst) std::ranges::stable_sort(entries, std::greater(), &PresetEntry::time);
  if (sort == PresetsManager::sortOlderFirst) std::ranges::stable_sort(entries, std::less(), &PresetEntry::time);
  if (sort == PresetsManager::sortByName) std::ranges::stable_sort(entries, std::less(), &PresetEntry::caption);
}

bool isUsersOwn(const PresetEntry& entry) {
  return entry.kind == PresetsManager::kindMy || entry.kind == PresetsManager::kindImported;
}

/// The name comes from the caption and the time of day, which two presets can share. A listed preset keeps its name
/// even when its file has gone, or rewriting it would delete its own replacement.
std::string unusedPath(const std::string& folder, const PresetEntry& entry, const PresetsManager& presets) {
  const std::string timeOfDay = entry.date.toString("HH:mm:ss").toStdString();
  const std::string stem = folder + "/" + std::to_string(velantor::fnv1a(entry.caption + timeOfDay));
  std::string path = stem + velantor::preset_extension;
  // The plain stem is tried first, then stem_2, stem_3 and so on. A caption saved at 10:15:00 on
  // two different days gives the same stem, so in the same folder the second preset gets _2.
  for (int number = 2; exists(path) || presets.findPreset(path); ++number) {
    path = stem + "_" + std::to_string(number) + velantor::preset_extension;
  }
  return path;
}

}  // namespace

int PresetsManager::sortIndex(const std::string& key) { return indexOf(sorts, key); }
int PresetsManager::categoryIndex(const std::string& key) { return indexOf(categories, key); }
std::string PresetsManager::sortKey(int index) { return keyAt(sorts, index, "Sort Index is invalid"); }
std::string PresetsManager::categoryKey(int index) { return keyAt(categories, index, "Category Index is invalid"); }

PresetsManager::PresetsManager()
    : settings_(getManager<SettingsManager>()),
      filmProfiles_(getManager<FilmProfileManager>()),
      renderQueue_(getManager<RenderQueueManager>()) {}

// The subscription comes last because its callback builds from presets_, which must be complete by
// then. The folders can be read before they are created, since a missing one simply lists no
// files.
void PresetsManager::init() {
  loadFixedPresets();
  // These are copies: findPreset looks among them, while buildPresetList pins the two members
  // themselves.
  presets_ = {originalPreset_, lastEditsPreset_};

  logInfo(log_category, "User presets dir:", velantor::userPresetsFolder());
  logInfo(log_category, "Branded presets dir:", velantor::brandedPresetsFolder());
  loadPresetsFolder(kindImported, velantor::importedPresetsFolder());
  loadPresetsFolder(kindMy, velantor::userPresetsFolder());
  loadPresetsFolder(kindBranded, velantor::brandedPresetsFolder());
  createFolder(velantor::userPresetsFolder(), "Could not create presets dir");
  createFolder(velantor::importedPresetsFolder(), "Could not create imported presets dir");
  fillMissingCaptions();

  ui_ = getManager<UIManager>();
  uiStates_ = ui_->uiStateObservable().subscribe([this](const UIState& state) {
    buildPresetList(state.presetsCategory, state.presetsSorting, /*quiet=*/false, /*pinFixed=*/true);
  });
}

void PresetsManager::loadFixedPresets() {
  originalPreset_.record = makeDefaultStateRecord();
  velantor::State& neutral = originalPreset_.record.state;
  neutral.film.enabled = neutral.print_options.enabled = neutral.grain_options.enabled = false;
  originalPreset_.kind = kindOriginal;
  originalPreset_.caption = "Original";
  originalPreset_.path = velantor::preset_original;

  // A reference to the member, so both log lines show the caption as it stands after the read or
  // after the default has been set.
  const std::string& film = lastEditsPreset_.record.captions.film_caption;
  if (readPresetFile(lastEditsPreset_, velantor::lastStateFilePath())) {
    logInfo(log_category, "Loaded last edits preset Film:", film);
  } else {
    lastEditsPreset_.record = makeDefaultStateRecord();
    logInfo(log_category, "Last edits preset not loaded, setting default state Film:", film);
    // A failed write is only logged; the default state stays in memory and loading goes on.
    if (!writePresetFile(lastEditsPreset_, velantor::lastStateFilePath())) {
      logError(log_category, "Could not save preset", velantor::lastStateFilePath());
    }
  }
  // Set after the read, so that these values hold whatever the file contained. The path becomes
  // the key that applyPreset compares with, while reading and writing use lastStateFilePath.
  lastEditsPreset_.kind = kindLast;
  lastEditsPreset_.caption = "Last Edits";
  lastEditsPreset_.path = velantor::preset_last_session;
}

void PresetsManager::loadPresetsFolder(const std::string& kind, const std::string& folder) {
  const QString pattern = QString("*") + velantor::preset_extension;
  for (const QFileInfo& file :
       QDir(QString::fromStdString(folder)).entryInfoList({pattern}, QDir::Files, QDir::NoSort)) {
    PresetEntry entry;
    // Joined in the same way as in unusedPath, because presets are looked up by the whole path as
    // text.
    entry.path = folder + "/" + file.fileName().toStdString();
    entry.date = file.birthTime();
    entry.kind = kind;
    if (readPresetFile(entry, entry.path)) {
      presets_.push_back(std::move(entry));
    } else {
      // An unreadable file is left out of the list, and the remaining ones still load.
      logError(log_category, "Error loading preset", entry.path);
    }
  }
}

// The film caption is looked up by the id in the record and stays empty if the library does not
// know it. The print has no such lookup here and takes the default caption. The film library must
// therefore be loaded before this runs.
void PresetsManager::fillMissingCaptions() {
  for (PresetEntry& entry : presets_) {
    StateCaptions& captions = entry.record.captions;
    if (captions.film_caption.empty()) {
      captions.film_caption = filmProfiles_->getCaptionById(entry.record.state.film.profile.id);
    }
    if (captions.print_caption.empty()) captions.print_caption = filmProfiles_->defaultPrintProfileCaption();
  }
}

const PresetEntry* PresetsManager::findPreset(const std::string& path) const {
  return velantor::find_by(presets_, path, &PresetEntry::path);
}

// Only the shown list is searched, so a selected preset outside the current category counts as
// none. The static entry gives the reference something lasting to refer to; a reference into
// shown_ holds only until that list changes.
const PresetEntry& PresetsManager::selectedPreset() const {
  static const PresetEntry none;
  const PresetEntry* selected = velantor::find_by(shown_, ui_->uiState().selectedPreset, &PresetEntry::path);
  return selected ? *selected : none;
}

bool PresetsManager::belongsTo(const PresetEntry& entry, const std::string& category) const {
  // The fixed entries are added by buildPresetList itself. If they passed here, categoryAll with
  // pinFixed would list them twice.
  if (entry.kind == kindOriginal || entry.kind == kindLast) return false;
  if (category == categoryFavorites) return settings_->isFavoritePreset(entry.path);
  if (category == categoryMy) return entry.kind == kindMy;
  if (category == categoryBranded) return entry.kind == kindBranded;
  if (category == categoryImported) return entry.kind == kindImported;
  // An unknown category matches nothing, which leaves at most the pinned entries in the list.
  return category == categoryAll;
}

std::vector<PresetEntry> PresetsManager::buildPresetList(const std::string& category, const std::string& sort,
                                                         bool quiet, bool pinFixed) {
  std::vector<PresetEntry> list;
  std::ranges::copy_if(presets_, std::back_inserter(list),
                       [&](const PresetEntry& entry) { return belongsTo(entry, category); });
  sortPresets(list, sort);
  // Inserted after the sort, so the two stay on top under any sort key.
  if (pinFixed) list.insert(list.begin(), {originalPreset_, lastEditsPreset_});

  // The paths are compared in sequence: a new sort order counts as a change, while a rebuild that
  // gives the same sequence publishes nothing.
  if (!quiet && !std::ranges::equal(list, shown_, {}, &PresetEntry::path, &PresetEntry::path)) {
    shown_ = list;
    shownSubject_.publish({shown_});
  }
  return list;
}

// The date has to be set before unusedPath, which takes the time of day from it. Date and time
// stay changed in the caller's entry even when the save fails.
bool PresetsManager::saveNewPreset(PresetEntry& entry) {
  entry.date = QDateTime::currentDateTime();
  entry.time = std::to_string(velantor::platform::utc_now());
  if (!isUsersOwn(entry)) {
    logError(log_category, "Invalid new preset type", entry.kind);
    return false;
  }

  entry.path = unusedPath(entry.kind == kindMy ? velantor::userPresetsFolder() : velantor::importedPresetsFolder(),
                          entry, *this);
  if (!writePresetFile(entry, entry.path)) {
    logError(log_category, "Could not save preset", entry.path);
    return false;
  }
  logInfo(log_category, "Saved new preset", entry.path);
  // Reached only once the file is written. Growing the vector can move its elements, which ends
  // the validity of pointers from findPreset.
  presets_.push_back(entry);
  return true;
}

PresetsManager::DeleteResult PresetsManager::deletePreset(const std::string& path) {
  const DeleteResult result = removePreset(std::string(path));  // A copy, since it may be the entry's own.
  shownSubject_.publish({shown_});
  return result;
}

PresetsManager::DeleteResult PresetsManager::removePreset(const std::string& path) {
  // When the file has already gone, the entry stays in both lists and only the result tells the
  // caller.
  if (!exists(path)) {
    logError(log_category, "Could not delete preset, file does not exist", path);
    return fileMissing;
  }
  const PresetEntry* entry = findPreset(path);
  // The conditions run from left to right with the removal last, so an unlisted, branded or fixed
  // preset is refused before the disk is touched.
  if (!entry || !isUsersOwn(*entry) || !QFile::remove(QString::fromStdString(path))) {
    logError(log_category, "Could not delete preset file", path);
    return notRemoved;
  }
  // Both lists hold their own copies, so both are purged. The entry pointer leads into presets_
  // and must not be used after this.
  for (auto* list : {&shown_, &presets_}) {
    std::erase_if(*list, [&](const PresetEntry& listed) { return listed.path == path; });
  }
  return deleted;
}

void PresetsManager::applyPreset(const std::string& path) {
  const PresetEntry* entry = findPreset(path);
  if (!entry) return;

  // This refers to the render queue's own record, so the assignment overwrites the current edit.
  // The flags must be set after it, or the copy would undo them.
  StateRecord& record = renderQueue_->stateRecord();
  record = entry->record;
  // The damage of a photograph keeps its place from one render to the next.
  record.state.film_damage.period_jitter = true;
  record.state.film_damage.freeze = true;
  record.from_preset = true;
  record.from_original = path == velantor::preset_original;
  // Runs before the fallback below, so that the film to which the record refers takes precedence
  // over the first film of the library.
  filmProfiles_->updateStateCaptions(record);
  // The two fixed entries name no film or print when they were made before the library was installed.
  if (record.from_original || path == velantor::preset_last_session) {
    StateCaptions& captions = record.captions;
    if (captions.film_caption.empty()) captions.film_caption = filmProfiles_->firstProfileCaption();
    if (captions.print_caption.empty()) captions.print_caption = filmProfiles_->defaultPrintProfileCaption();
  }
  renderQueue_->commit();
}
