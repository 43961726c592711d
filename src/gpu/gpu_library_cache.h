#pragma once

#include <string>

#include "gpu/command.h"

namespace velantor {

/// The files that hold built programs for the device of a queue.
class GPULibraryCache : public Command {
 public:
  explicit GPULibraryCache(const void* command_queue) : Command(command_queue, true) {}

  bool has_cache(const std::string& source) const;
  /// Builds the program, which takes long, and stores its binary. Throws when the build fails; false when the file
  /// cannot be written.
  bool compile(const std::string& source) const;
  /// Builds the embedded program for this process alone. To hand out a binary, a CPU driver compiles every kernel,
  /// which a short-lived process that runs a few of them does better without.
  void build_without_cache() const;
};

}  // namespace velantor
