/*
 * Copies the pixel ratio and the folders out of the managers at construction, so a later change
 * reaches only hosts made after it.
 */
#include "app/render/editor_host.h"

#include "app/error_manager.h"
#include "app/library/film_profile_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/ui_manager.h"

namespace {

constexpr float thumbnail_points = 124;

}  // namespace

EditorHost::EditorHost()
    : pixelRatio_(getManager<UIManager>()->devicePixelRatio()), errors_(getManager<ErrorManager>()) {
  const auto* user = getManager<FilmProfileManager>()->user();
  folders_ = {.storage = user->get_storage_dir(), .lut_cache = user->get_film_luts_cache_dir()};
}

// The leading colons pick the free function; without them the method would call itself.
void EditorHost::logError(const std::string& category, const std::string& message) { ::logError(category, message); }

void EditorHost::raise(const std::string& code, const std::string& detail) { errors_->raise(code, detail); }

// The cast drops the fraction: 1.1 gives 136.4, so 136.
std::size_t EditorHost::thumbnailSide() const { return static_cast<std::size_t>(pixelRatio_ * thumbnail_points); }
