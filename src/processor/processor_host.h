#pragma once

#include <string>

namespace velantor {

/// What the image processors need of the application. They call it from whichever thread they work on. As it stands it
/// is the host of a processor that runs on its own, without a window.
class ProcessorHost {
 public:
  struct FilmFolders {
    std::string storage;
    std::string lut_cache;
  };

  virtual ~ProcessorHost() = default;

  /// The readiness gate: nothing is rendered while it is false.
  virtual bool readyOrResolve() { return true; }
  virtual float devicePixelRatio() const { return 1; }
  /// Where the film library lies. With an empty storage folder a render uses the folders that its state names.
  virtual FilmFolders filmFolders() const { return {}; }
  /// Called before each render allocates GPU memory.
  virtual void applyMemorySetting() {}

  /// Writes a line of level "ERROR". The message has its values appended, each after a blank.
  virtual void logError(const std::string& /*category*/, const std::string& /*message*/) {}
  /// Tells the user of a failure; `code` is "memory allocation" or "gpu processing error".
  virtual void raise(const std::string& /*code*/, const std::string& /*detail*/) {}
};

}  // namespace velantor
