/*
 * Turns recipes into baked profile files and lists them in the user's stores. The public install()
 * locks the storage folder and handles the prints, then the films. For each shelf the records are
 * read once, the recipes are spread over several threads, and the changed records are saved
 * together when all files are done. The innermost install() handles one recipe: it returns early
 * if record and file are in order, and otherwise bakes, writes and checks the file. Failures
 * travel back as values, so one bad recipe does not stop the others.
 */
#include "updater/installer.h"

#include <QDir>
#include <QLockFile>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "base/files.h"
#include "base/hash.h"
#include "profiles/lut_cache.h"
#include "profiles/profile_file.h"
#include "profiles/profile_storage.h"
#include "updater/model/bake.h"

namespace velantor::updater {

using platform::ProfileRecord;
using platform::ProfileStorage;

/// Where the films, or the prints, come from and go to.
struct Installer::Shelf {
  std::string recipe_folder;
  // Starts with a slash and is relative to the storage folder: it is appended to that folder's
  // path and also goes into the records.
  std::string local_folder;
  std::string store_path;
  std::string cache_folder;
  // Called from several threads at once.
  std::vector<SquareLut> (*bake)(const Recipe&);
};

namespace {

/// Sets a damaged store aside, since nothing could ever be installed in it.
std::vector<ProfileRecord> installed_records(const std::string& store_path) {
  const auto profiles = ProfileStorage(store_path).list(ProfileStorage::Scope::all);
  std::vector<ProfileRecord> records;
  if (profiles) {
    for (const auto& profile : *profiles) {
      // A row without a readable record is passed over, so its recipe counts as not installed.
      if (profile.record) records.push_back(*profile.record);
    }
  } else if (profiles.error().code() == static_cast<int>(ErrorCode::parse)) {
    // Only a store that cannot be parsed is moved. After any other error it stays in place and the
    // list is empty.
    const QString store = QString::fromStdString(store_path);
    // QFile::rename() refuses to overwrite, so an older damaged copy has to go first.
    QFile::remove(store + ".damaged");
    QFile::rename(store, store + ".damaged");
  }
  return records;
}

// A match needs an equal record and not just an equal id, so a new revision counts as missing.
bool contains(const std::vector<ProfileRecord>& records, const ProfileRecord& record) {
  return std::ranges::find(records, record) != records.end();
}

/// Calls `work` with every index below `count`, and returns when all calls have.
void for_each_on_all_cores(qsizetype count, const auto& work) {
  // Hands out each index once. A worker stops when it draws one that is not below `count`. `next`
  // is declared before the threads so that it outlives them.
  std::atomic<qsizetype> next = 0;
  // hardware_concurrency() may return 0, hence at least one worker. The destructor of each jthread
  // joins it, which is what makes the function wait. `work` must not throw, since an exception
  // that leaves a thread ends the program.
  std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (qsizetype index = next++; index < count; index = next++) work(index);
    });
  }
}

}  // namespace

// Only a reference to `progress` is kept, so the stream must outlive the installer.
Installer::Installer(platform::User user, LutKey key, std::string model_version, std::ostream& progress)
    : user_(std::move(user)), key_(std::move(key)), model_version_(std::move(model_version)), progress_(progress) {}

std::vector<Error> Installer::install(const std::string& resources) const {
  const QString storage = QString::fromStdString(user_.get_storage_dir());
  // A second installer waits here. The lock of one that was killed is taken over.
  QLockFile lock(storage + "/updater.lock");
  // The folder must exist before the lock file can be created in it.
  if (!QDir().mkpath(storage) || !lock.lock()) {
    return {Error(ErrorCode::permission, "Cannot write to " + user_.get_storage_dir())};
  }

  // The editor asks for an update only while it has no films, so an interrupted run must not leave them without prints.
  std::vector<Error> errors = install(Shelf{resources + "/prints", "/LUTs/print", user_.get_print_store_path(),
                                            user_.get_print_luts_cache_dir(), bake_print});
  std::ranges::copy(install(Shelf{resources + "/films", "/LUTs/film", user_.get_film_store_path(),
                                  user_.get_film_luts_cache_dir(), bake_film}),
                    std::back_inserter(errors));
  return errors;
}

std::vector<Error> Installer::install(const Shelf& shelf) const {
  const QFileInfoList recipes =
      QDir(QString::fromStdString(shelf.recipe_folder)).entryInfoList({"*.json"}, QDir::Files);
  // An empty or absent folder is reported, or an incomplete installation would pass for a success.
  if (recipes.isEmpty()) return {Error(ErrorCode::not_found, "No recipes in " + shelf.recipe_folder)};
  QDir().mkpath(QString::fromStdString(user_.get_storage_dir() + shelf.local_folder));

  const std::vector<ProfileRecord> installed = installed_records(shelf.store_path);
  // One slot per recipe, so the threads can write their results without a lock.
  std::vector<Expected<ProfileRecord>> results(recipes.size());
  for_each_on_all_cores(recipes.size(), [&](qsizetype index) {
    results[index] = install(shelf, recipes[index].filePath().toStdString(), installed);
  });

  std::vector<Error> errors;
  std::vector<ProfileRecord> changed;
  for (const auto& result : results) {
    if (!result) {
      errors.push_back(result.error());
    } else if (!contains(installed, *result)) {
      // A repaired file whose record was already right does not get here, as the store needs no
      // change for it.
      changed.push_back(*result);
    }
  }
  // Saved after every file is in place. If the run ends before this, the files have no records and
  // the next run bakes them again.
  if (!changed.empty()) {
    if (Error error = ProfileStorage(shelf.store_path).save(changed)) errors.push_back(std::move(error));
  }
  return errors;
}

Expected<ProfileRecord> Installer::install(const Shelf& shelf, const std::string& recipe_path,
                                           const std::vector<ProfileRecord>& installed) const {
  const auto text = read_file(recipe_path);
  if (!text) return tl::unexpected(text.error());
  const auto recipe = parse_recipe(*text);
  // The parser sees only the text, so the path is added here to tell which recipe failed.
  if (!recipe) return failure(ErrorCode::parse, recipe_path + ": " + recipe.error().message());

  // Only the last suffix is dropped: "warm.v2.json" gives the id "warm.v2".
  const std::string id = QFileInfo(QString::fromStdString(recipe_path)).completeBaseName().toStdString();
  // The record as it should be in the store. Its revision hashes the model version together with
  // the recipe's text, so a change in either makes it differ from the installed one.
  const ProfileRecord record{.id = id,
                             .caption = recipe->caption,
                             .local_path = shelf.local_folder + "/" + id + ".xmp",
                             .group = recipe->group,
                             .revision = std::to_string(fnv1a(model_version_ + *text)),
                             .position = recipe->position,
                             .published = recipe->published};
  const std::string path = user_.get_storage_dir() + record.local_path;
  const LutCache cache(user_, shelf.cache_folder, key_);
  // check() returns an error for an unsound file, so the recipe is skipped only if the record
  // matches and the file passes.
  if (contains(installed, record) && !cache.check(path, ProfileFile::film_lut_count)) return record;

  const ProfileFile profile{id, record.caption, record.group, shelf.bake(*recipe)};
  if (const Error error = write_profile_file(path, profile, key_)) return tl::unexpected(error);
  // Reading the file back also spares the editor from doing so when it starts.
  if (const Error error = cache.check(path, ProfileFile::film_lut_count)) return tl::unexpected(error);
  // Keeps the lines of different threads apart. The flush lets a reader see each line at once,
  // though the record is saved only later.
  const std::lock_guard lock(progress_mutex_);
  progress_ << "Installed " << record.caption << std::endl;
  return record;
}

}  // namespace velantor::updater
