#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/gui_thread.h"
#include "app/manager_base.h"
#include "base/subject.h"

struct PendingError {
  std::string code;
  bool shown = false;
  std::string userText;
  std::string detail;
};

/// Keeps the failures that the user must be told of, one of each code. Only `raise` is for other threads than the
/// GUI's. A pointer to an error is valid until the list changes.
class ErrorManager final : public ManagerBase {
 public:
  static inline const std::string codeMemoryAllocation = "memory allocation";
  static inline const std::string codeGpuProcessing = "gpu processing error";
  static inline const std::string codeGpuDeviceNotSelected = "gpu device not selected";
  static inline const std::string codeFilmProfilesNotReady = "film profiles not ready";

  int priority() const override { return 0; }
  std::string name() const override { return "Error Manager"; }

  /// The error is pending from the next turn of the GUI thread's event loop.
  void raise(const std::string& code, const std::string& detail = {});
  /// Tells of each error as it becomes pending.
  velantor::Observable<PendingError>& errorObservable() { return subject_; }

  PendingError* findError(const std::string& code);
  PendingError* firstUnshownError();
  PendingError* firstError();
  /// False when no such error is pending. Raises of the code that are still on their way are dropped as well: they
  /// saw the fault before whoever clears it had mended it.
  bool clearError(const std::string& code);
  void clear() { errors_.clear(); }

 private:
  void add(const std::string& code, const std::string& detail, std::uint64_t raised);

  std::atomic<std::uint64_t> raises_ = 0;           ///< The number of raises so far, which stamps each.
  std::map<std::string, std::uint64_t> clearedAt_;  ///< The count of raises when each code was last cleared.
  std::vector<PendingError> errors_;
  velantor::Subject<PendingError> subject_;
  GuiThread guiThread_;
};
