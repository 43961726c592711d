/*
 * Renders one film or preset as a small picture. The GUI thread builds the state and gathers
 * queue, host and source into a job, which a worker then runs. A missing device, an unknown preset
 * or a failed render yields a null picture, so the callback still gets its answer.
 */
#include "app/render/thumbnail_builder.h"

#include "app/integrity_manager.h"
#include "app/library/presets_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/editor_host.h"
#include "app/render/render_manager.h"
#include "app/render/thumbnail_states.h"
#include "app/ui_manager.h"
#include "processor/velantor_processor.h"

using velantor::log_category_thumbb;

namespace {

// Checked in canStart alone, so a caller asks there before it requests a thumbnail.
constexpr std::size_t max_jobs = 5;

using Job = std::function<QImage()>;

QImage noPicture() { return {}; }

/// Takes all that the job needs from the managers now, on the GUI thread.
Job renderJob(velantor::State state, const char* failure) {
  const auto devices = getManager<DeviceManager>();
  const auto queue = devices->commandQueue();
  if (!queue || !getManager<IntegrityManager>()->readyOrResolve()) return noPicture;
  devices->applyMemorySetting();
  const auto host = std::make_shared<EditorHost>();
  const QImage source = getManager<RenderManager>()->thumbnailSource();

  return [state, failure, queue, host, source]() mutable {
    try {
      // Each job makes its own processor, since several may run at once and beside the preview.
      velantor::VelantorProcessor processor(host);
      const std::size_t side = host->thumbnailSide();
      if (processor.cropAndResize(source, side, side) && processor.process(state, queue.get(), true)) {
        return processor.getOutputImage();
      }
    } catch (const std::exception& exception) {
      // Logged without an error box, unlike a failure of the preview.
      logError(log_category_thumbb, failure, exception.what());
    }
    return noPicture();
  };
}

Job filmJob(const std::string& caption) {
  return renderJob(filmThumbnailState(caption), "TN Film Process error (profile)");
}

Job presetJob(const std::string& path) {
  const PresetEntry* preset = getManager<PresetsManager>()->findPreset(path);
  // The state is built here, so the job does not hold the pointer into the presets.
  if (preset) return renderJob(presetThumbnailState(*preset), "TN Film process error (preset)");
  logError(log_category_thumbb, "Preset not found", path);
  return noPicture;
}

}  // namespace

bool ThumbnailBuilder::canStart() const {
  const auto ui = getManager<UIManager>();
  return ui->startupDone() && !ui->exitRequested() && getManager<RenderManager>()->hasRendered() &&
         workers_.count() < max_jobs;
}

void ThumbnailBuilder::requestThumbnail(const std::string& id, const std::string& kind, Callback callback) {
  if ((kind != kindFilm && kind != kindPreset) || getManager<UIManager>()->exitRequested()) return;
  // Even noPicture goes through a worker, which keeps the callback from running inside this call.
  workers_.start(kind == kindFilm ? filmJob(id) : presetJob(id), std::move(callback));
}
