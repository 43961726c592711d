#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/error.h"

namespace velantor::platform {

/// Runs an external program and waits for it.
class Launcher {
 public:
  /// Receives the process id and 0, or -1 and -1 when the process could not be created.
  using Callback = std::function<void(int, int)>;

  /// Fails with `not_found` unless the file exists and is readable.
  Error set_executable(const std::string& path);
  /// Each argument reaches the program as it is; no shell reads them.
  void set_arguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
  void set_callback(Callback callback) { callback_ = std::move(callback); }

  /// Blocks until the program has ended, then calls the callback whatever the outcome. A program that could not be
  /// started, crashed or exited with a code other than 0 gives an error that says so, for the caller to log.
  Error launch() const;

 private:
  std::string executable_;
  std::vector<std::string> arguments_;
  Callback callback_;
};

}  // namespace velantor::platform
