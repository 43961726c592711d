#include "support/data_home.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "base/folders.h"
#include "support/sandbox.h"

namespace fs = std::filesystem;
using velantor::test::cache_folder;

void useFreshDataFolder() {
  qputenv("XDG_DATA_HOME", velantor::test::make_folder().c_str());
  const fs::path own = velantor::gpuCacheFolder();
  const fs::path shared = cache_folder() + "/gpu_cache";
  fs::create_directories(shared);
  fs::remove(own);
  fs::create_directory_symlink(shared, own);
}

void linkFilmLibrary() {
  const std::string home = cache_folder() + "/library";
  const std::string id = velantor::applicationId();
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", QString::fromStdString(home));

  const auto lock = lockSharedCaches();
  QProcess updater;
  updater.setProcessEnvironment(environment);
  updater.start(QString::fromStdString(velantor::profileUpdaterPath()),
                {"-c", QString::fromStdString(id), "-l", "Velantor Film Wexo", "-t", "Velantor Film Wexo", "-p"});
  ASSERT_TRUE(updater.waitForFinished(-1) && updater.exitCode() == 0) << updater.readAllStandardError().toStdString();
  fs::create_directory_symlink(home + "/velantor/" + id, velantor::productDataFolder() + "/" + id);
}

std::unique_ptr<QLockFile> lockSharedCaches() {
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(cache_folder() + "/lock"));
  lock->setStaleLockTime(0);  // A build takes long; the lock of a process that died is removed all the same.
  lock->lock();
  return lock;
}
