#pragma once

#include <cstddef>
#include <string>

namespace velantor::test {

/// Points the data location at an empty folder that goes with the process, so that no test sees the user's data.
void enter_sandbox();

/// A new empty folder in the sandbox.
std::string make_folder();

/// The folder in the build tree that all tests share and that outlasts them.
std::string cache_folder();

/// While it lives, no file of this process can grow beyond `bytes`, as on a disk that has filled up.
class FullDisk {
 public:
  explicit FullDisk(std::size_t bytes = 0);
  ~FullDisk();

 private:
  std::size_t old_limit_;
};

}  // namespace velantor::test
