/*
 * Collects errors by code and publishes each new one to the subscribers. raise() may run on any
 * thread, so it only stamps the error and posts it; add() then changes the list on the GUI thread,
 * which is why the list has no lock. The stamps let clearError() cancel raises that were posted
 * but have not arrived.
 */
#include "app/error_manager.h"

#include "app/logger.h"
#include "base/search.h"

namespace {

const char* userText(const std::string& code) {
  if (code == ErrorManager::codeMemoryAllocation) {
    return "A memory allocation error has occurred. It appears that you are trying to work with an image that is too "
           "large for your hardware to handle.";
  }
  if (code == ErrorManager::codeGpuProcessing) return "A GPU operation error has occurred.";
  if (code == ErrorManager::codeGpuDeviceNotSelected) {
    return "No GPU device selected.\n\nGo to Preferences and select a GPU.\n\n"
           "Note: Most powerful GPU should be selected.\nRestart of Velantor plugin may be required.";
  }
  if (code == ErrorManager::codeFilmProfilesNotReady) {
    return "Velantor Film Profiles need to be updated!\n\n"
           "Please update now or use the ‘Update Film Profiles’ button in the plugin Preferences later.";
  }
  return "Unknown error occurred.";
}

}  // namespace

void ErrorManager::raise(const std::string& code, const std::string& detail) {
  guiThread_.post([this, code, detail, raised = raises_++] { add(code, detail, raised); });
}

PendingError* ErrorManager::findError(const std::string& code) {
  return velantor::find_by(errors_, code, &PendingError::code);
}

PendingError* ErrorManager::firstUnshownError() { return velantor::find_by(errors_, false, &PendingError::shown); }

PendingError* ErrorManager::firstError() { return errors_.empty() ? nullptr : &errors_.front(); }

bool ErrorManager::clearError(const std::string& code) {
  // After five raises, stamped 0 to 4, this stores 5. Those of this code that arrive later are
  // dropped, while the next raise carries 5 and passes.
  clearedAt_[code] = raises_;
  return std::erase_if(errors_, [&](const PendingError& error) { return error.code == code; }) > 0;
}

void ErrorManager::add(const std::string& code, const std::string& detail, std::uint64_t raised) {
  logInfo(velantor::log_category_errormgr, "Raising error:", code, detail);
  if (const auto cleared = clearedAt_.find(code); cleared != clearedAt_.end() && raised < cleared->second) return;
  // A repeat of a pending code is dropped together with its detail, and the subscribers are not
  // told again.
  if (findError(code)) return;
  const PendingError error{.code = code, .userText = userText(code), .detail = detail};
  errors_.push_back(error);
  subject_.publish(error);
}
