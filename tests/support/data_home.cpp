#include "support/data_home.h"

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

std::unique_ptr<QLockFile> lockSharedCaches() {
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(cache_folder() + "/lock"));
  lock->setStaleLockTime(0);  // A build takes long; the lock of a process that died is removed all the same.
  lock->lock();
  return lock;
}
