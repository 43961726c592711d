/*
 * Keeps the tests' files apart from the user's by pointing environment variables at temporary
 * folders, and imitates a full disk through the process's file size limit.
 */
#include "support/sandbox.h"

#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <utility>

namespace velantor::test {
namespace {

const QTemporaryDir& sandbox() {
  // Removed with all its contents when the process exits normally.
  static const QTemporaryDir folder(QDir::tempPath() + "/velantor-test");
  return folder;
}

std::size_t exchange_file_size_limit(std::size_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit changes, so that the old value can be restored without privileges.
  const std::size_t old = std::exchange(limit.rlim_cur, bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
  return old;
}

}  // namespace

void enter_sandbox() {
  qputenv("XDG_DATA_HOME", make_folder().c_str());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("POCL_CACHE_DIR")) qputenv("POCL_CACHE_DIR", (cache_folder() + "/pocl").c_str());
}

std::string make_folder() {
  QTemporaryDir folder(sandbox().filePath("XXXXXX"));
  // The folder has to outlive this object; it goes with the sandbox around it.
  folder.setAutoRemove(false);
  return folder.path().toStdString();
}

std::string cache_folder() {
  QDir().mkpath(CACHE_DIR);
  return CACHE_DIR;
}

// Without this, a write beyond the limit would end the process by signal instead of failing with
// an error.
FullDisk::FullDisk(std::size_t bytes) : old_limit_(exchange_file_size_limit(bytes)) { std::signal(SIGXFSZ, SIG_IGN); }

FullDisk::~FullDisk() { exchange_file_size_limit(old_limit_); }

}  // namespace velantor::test
