/*
 * Runs the updater into a data folder that the tests share, then mirrors the result into the
 * test's own data folder. Profiles are linked and database and meta files are copied, so that
 * writing to the latter leaves the shared ones unchanged.
 */
#include "support/film_library.h"

#include <QProcess>
#include <filesystem>
#include <stdexcept>

#include "base/folders.h"
#include "support/sandbox.h"

namespace velantor::test {

namespace fs = std::filesystem;

namespace {

/// The updater does next to nothing when the library is up to date, and makes parallel tests wait when it is not.
fs::path shared_library() {
  const std::string data_home = cache_folder() + "/library";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", QString::fromStdString(data_home));
  environment.remove("VELANTOR_LUT_KEY");

  QProcess updater;
  updater.setProcessEnvironment(environment);
  updater.start(UPDATER_PATH, {"-p"});
  // Waits without a time limit. The exit code means something only after a normal exit, so that is
  // checked first.
  if (!updater.waitForFinished(-1) || updater.exitStatus() != QProcess::NormalExit || updater.exitCode() != 0) {
    throw std::runtime_error("The updater failed: " + updater.readAllStandardError().toStdString());
  }
  return fs::path(data_home) / "velantor" / applicationId();
}

}  // namespace

void install_film_library() {
  // Runs the updater once per process; if it throws, the next call tries again.
  static const fs::path shared = shared_library();
  const fs::path own = fs::path(productDataFolder()) / applicationId();
  // Removes links themselves, not the shared files they point to.
  fs::remove_all(own);
  fs::create_directories(own);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shared)) {
    const fs::path copy = own / entry.path().lexically_relative(shared);
    const fs::path extension = entry.path().extension();
    // The iterator visits a folder before its content, so the parent of a copy exists in time.
    if (entry.is_directory()) {
      fs::create_directory(copy);
    } else if (extension == ".xmp") {
      fs::create_symlink(entry, copy);
    } else if (extension == ".db" || extension == ".meta") {
      fs::copy_file(entry, copy);
    }
  }
}

}  // namespace velantor::test
