/*
 * Hands out device profiles by context and path from a list of slots in order of use. The cache's
 * mutex covers only finding a slot, and the slot's own mutex covers loading, so callers who want
 * the same profile share one load. Every call takes a fresh fingerprint and reloads the slot when
 * it differs.
 */
#include "profiles/profile_cache.h"

#include <algorithm>

#include "base/folders.h"
#include "gpu/command.h"
#include "profiles/lut_cache.h"

namespace velantor::impl {
namespace {

std::nullptr_t no_profile(const Error& reason) {
  diagnostic_log("%s", reason.message().c_str());
  return nullptr;
}

}  // namespace

template <class Profile>
struct ProfileCache<Profile>::Slot {
  Slot(const void* context, std::string path) : context(context), path(std::move(path)) {}

  const void* context;
  std::string path;

  std::mutex mutex;  ///< Guards what follows, and is held while it loads.
  // Empty until the first load succeeds; a real fingerprint never is, so a new slot always loads.
  std::string fingerprint;
  std::shared_ptr<Profile> profile;
};

template <class Profile>
std::shared_ptr<Profile> ProfileCache<Profile>::get(const void* command_queue, const std::string& path,
                                                    const std::string& cache_folder, const LutKey& key) {
  const LutCache files(platform::User(applicationId()), cache_folder, key);
  const auto fingerprint = files.fingerprint(path);
  if (!fingerprint) return no_profile(fingerprint.error());

  // The shared pointer keeps the slot alive if others push it out of the list meanwhile.
  const std::shared_ptr<Slot> slot = slot_for(get_context(command_queue), path);
  const std::lock_guard lock(slot->mutex);
  if (slot->fingerprint != *fingerprint) {
    const auto luts = files.load(path);
    if (!luts) return no_profile(luts.error());
    slot->profile = std::make_shared<Profile>(command_queue, *luts);
    // Set last, so that a load which fails or throws is tried again by the next call.
    slot->fingerprint = *fingerprint;
  }
  return slot->profile;
}

template <class Profile>
auto ProfileCache<Profile>::slot_for(const void* context, const std::string& path) -> std::shared_ptr<Slot> {
  const std::lock_guard lock(mutex_);
  const auto known =
      std::ranges::find_if(slots_, [&](const auto& slot) { return slot->context == context && slot->path == path; });
  if (known != slots_.end()) {
    slots_.splice(slots_.begin(), slots_, known);
  } else {
    slots_.push_front(std::make_shared<Slot>(context, path));
    // A ninth profile drops the one unused for longest; callers who hold it keep it.
    if (slots_.size() > capacity) slots_.pop_back();
  }
  return slots_.front();
}

// The templates are defined in this file, so another profile type needs its own line here to link.
template class ProfileCache<FilmProfile>;
template class ProfileCache<CameraProfile>;

}  // namespace velantor::impl
