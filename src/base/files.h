#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/error.h"

// Paths are UTF-8 with "/".
namespace velantor {

/// The bytes of a regular file.
Expected<std::string> read_file(const std::string& path);

/// Makes `bytes` the content of the file in one step: whatever fails, and whenever the process is killed, the file is
/// either the old or the new one, whole. Keeps its permissions and follows a symbolic link. Everything that the
/// system stores is written through this function.
Error replace_file(const std::string& path, std::string_view bytes);

/// Makes the processes of the user take turns while it lives, through a lock file at `path`: the one that comes second
/// waits. A lock that a process left behind when it died is taken over. Where the file cannot be made, it locks
/// nothing.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace velantor
