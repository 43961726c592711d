/*
 * Gives a test process a data folder of its own whose GPU cache is a link to one that the tests
 * share, and guards the first build into that cache with a file lock. The folder has to be set up
 * before the check for a built program, which looks into the cache.
 */
#include "support/data_home.h"

#include <filesystem>

#include "base/folders.h"
#include "gpu/embedded_program.h"
#include "gpu/gpu_device_cache.h"
#include "gpu/gpu_library_cache.h"
#include "support/sandbox.h"

namespace fs = std::filesystem;
using velantor::test::cache_folder;

namespace {

bool isProgramBuilt() {
  auto& devices = velantor::gpu_device_cache::instance();
  const void* queue = devices.get_default_command_queue();
  std::string source;
  velantor::embeddedKernelSource(source);
  const bool built = queue && velantor::GPULibraryCache(queue).has_cache(source);
  devices.return_command_queue(queue);
  return built;
}

}  // namespace

void useFreshDataFolder() {
  qputenv("XDG_DATA_HOME", velantor::test::make_folder().c_str());
  const fs::path own = velantor::gpuCacheFolder();
  const fs::path shared = cache_folder() + "/gpu_cache";
  fs::create_directories(shared);
  // The link cannot be made where an entry exists. An absent one is no error here, but a folder
  // with content throws.
  fs::remove(own);
  fs::create_directory_symlink(shared, own);
}

std::unique_ptr<QLockFile> lockUnbuiltProgram() {
  if (isProgramBuilt()) return nullptr;
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(cache_folder() + "/lock"));
  lock->setStaleLockTime(0);  // A build takes long; the lock of a process that died is removed all the same.
  // Blocks until the holder lets go; the caller then gets the lock even if the program was built
  // meanwhile.
  lock->lock();
  return lock;
}
