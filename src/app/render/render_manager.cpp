/*
 * Turns a published edit into a full-size picture and, while the histogram panel is open, into a
 * histogram counted on a smaller copy. An edit passes through pending_ and retryPending to a
 * worker, whose result comes back on the GUI thread and lets the next edit start. The running job
 * shares the processors and the command queue, so whatever renders on the GUI thread or drops the
 * picture must first wait for the workers.
 */
#include "app/render/render_manager.h"

#include <algorithm>

#include "app/error_manager.h"
#include "app/integrity_manager.h"
#include "app/library/film_profile_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/editor_host.h"
#include "app/render/raising.h"
#include "app/render/render_queue_manager.h"
#include "app/ui_manager.h"
#include "gpu/texture.h"
#include "processor/crop.h"
#include "processor/memory.h"
#include "processor/velantor_processor.h"

using velantor::Histogram;
using velantor::log_category_renmgr;
using velantor::State;
using velantor::VelantorProcessor;

namespace {

constexpr int reduced_side = 1080;

// A false return and an exception both end as a null picture, but only the exception raises an
// error here.
QImage renderPicture(VelantorProcessor& processor, State state, const void* queue) {
  return raisingAs(ErrorManager::codeGpuProcessing, log_category_renmgr,
                   [&] { return processor.process(state, queue, true) ? processor.getOutputImage() : QImage(); });
}

bool loadReduced(VelantorProcessor& processor, const QImage& image) {
  logInfo(log_category_renmgr, "Create Reduced Processor");
  const QSize size = reducedSize(image.size());
  if (!processor.cropAndResize(image, size.width(), size.height())) return false;
  logInfo(log_category_renmgr, "Create Reduced Processor - done");
  return true;
}

std::shared_ptr<const Histogram> renderHistogram(VelantorProcessor& processor, const QImage& image, State state,
                                                 const void* queue) {
  return raisingAs(ErrorManager::codeGpuProcessing, log_category_renmgr, [&] {
    // A width above zero counts as already loaded, so a reduced processor kept from an earlier
    // edit skips the resize.
    const bool loaded = processor.getWidth() > 0 || loadReduced(processor, image);
    const bool counted = loaded && processor.process(state, queue, false) && processor.computeHistogram(queue);
    return counted ? processor.getHistogram() : nullptr;
  });
}

QImage makeThumbnailSource(const QImage& image, std::size_t side) {
  logInfo(log_category_renmgr, "Create TN Processor");
  QImage source = velantor::cropAndResizeImage(image, side, side);
  logInfo(log_category_renmgr, "Create TN Processor - done");
  return source;
}

}  // namespace

QSize reducedSize(QSize size) {
  const qint64 longer = std::max(size.width(), size.height());
  // An empty size returns here too, so the division below never meets a zero.
  if (longer <= reduced_side) return size;
  // 6000 x 4000 becomes 1080 x 720. The 64-bit product cannot overflow for an int side, and the
  // lower bound saves very narrow pictures: 20000 x 10 would otherwise get a height of 0.
  const auto reduced = [&](qint64 side) { return std::max(1, static_cast<int>(side * reduced_side / longer)); };
  return {reduced(size.width()), reduced(size.height())};
}

RenderManager::RenderManager() {
  logInfo(log_category_renmgr, "Constructing");
  devices_ = getManager<DeviceManager>();
  commandQueue_ = devices_->commandQueue();
  integrity_ = getManager<IntegrityManager>();
  ui_ = getManager<UIManager>();
  edits_ = getManager<RenderQueueManager>()->getStateObservable().subscribe([this](const StateRecord& record) {
    if (!record.no_render) requestRender(record);
  });
}

// Defined here because the unique_ptr needs the complete State. workers_ is the last member and so
// goes first, joining its threads while the other members still exist.
RenderManager::~RenderManager() = default;

bool RenderManager::initWithImage(const QImage& image) {
  logInfo(log_category_renmgr, "Initialize with image");
  releaseProcessors();
  return raisingAs(ErrorManager::codeMemoryAllocation, log_category_renmgr, [&] {
    const auto host = std::make_shared<EditorHost>();
    auto processor = std::make_shared<VelantorProcessor>(host);
    if (!processor->initWithImage(image)) return false;
    // Without a working device the upload would fail for a reason that has nothing to do with memory.
    if (commandQueue_ && integrity_->readyOrResolve()) {
      devices_->applyMemorySetting();
      if (!processor->prepareTextures(commandQueue_.get())) return false;
    }
    thumbnailSource_ = makeThumbnailSource(processor->getInputImage(), host->thumbnailSide());
    inputImage_ = processor->getInputImage();
    // Set last, so isReady turns true once the other pictures are in place. Without a working
    // device the upload is skipped and the picture is still accepted.
    fullProcessor_ = std::move(processor);
    return true;
  });
}

void RenderManager::reset() {
  logInfo(log_category_renmgr, "Reset");
  releaseProcessors();
  // Let go first; the assignment alone would hold the old queue until the new one had been
  // fetched.
  commandQueue_.reset();
  commandQueue_ = devices_->commandQueue();
}

void RenderManager::releaseProcessors() {
  // Joins the threads before their processors are dropped. The callbacks go too, so no result of
  // the old picture is published later.
  workers_.abandon();
  pending_.reset();
  fullProcessor_.reset();
  inputImage_ = outputImage_ = thumbnailSource_ = QImage();
  dropHistogram();
}

bool RenderManager::requestRender(const StateRecord& record) {
  if (!isReady() || ui_->exitRequested()) return false;
  pending_ = std::make_unique<State>(record.state);
  retryPending();
  return true;
}

void RenderManager::retryPending() {
  if (!pending_ || isBusy() || ui_->exitRequested()) return;
  // Taken out before the gate is asked, so an edit that the gate refuses is dropped, not tried
  // again. If B and C arrive while A renders, C has replaced B by the time this runs.
  const auto edit = std::move(pending_);
  if (integrity_->readyOrResolve() && commandQueue_) startPreview(*edit);
}

QImage RenderManager::renderFinal(const State& state) {
  if (!isReady() || !integrity_->readyOrResolve() || !commandQueue_) return {};
  // The running job uses the same processor, so it has to end before this thread renders. The
  // early return above leaves that job and the waiting edit alone.
  workers_.abandon();
  pending_.reset();
  dropHistogram();
  devices_->applyMemorySetting();
  QImage image = renderPicture(*fullProcessor_, prepared(state, false), commandQueue_.get());
  // The room goes to encoding the picture. Should that fail, the next render uploads the photograph again.
  fullProcessor_->releaseTextures();
  velantor::release_idle_work_memory();
  if (!image.isNull()) publishPreview(image);
  return image;
}

bool RenderManager::isBusy() const { return !ui_->startupDone() || workers_.count() > 0; }

State RenderManager::prepared(State state, bool showClipping) const {
  const int longerSide = std::max(inputImage_.width(), inputImage_.height());
  // The longer side stands for the width, so 6000 x 4000 and 4000 x 6000 both pass 6000.
  getManager<FilmProfileManager>()->adjustToImageWidth(state, static_cast<float>(longerSide));
  state.output.clipping_colors = {.enabled = showClipping};  // The limits are never a preset's.
  return state;
}

void RenderManager::startPreview(const State& edit) {
  const State state = prepared(edit, ui_->uiState().showClipping);
  const bool showHistogram = ui_->uiState().utilityPanel == velantor::utility_panel_histogram;
  if (!showHistogram) dropHistogram();
  devices_->applyMemorySetting();

  // Captures shared pointers and a copy of the state but not this object, so the worker reads no
  // member that the GUI thread may change.
  const auto render = [processor = fullProcessor_, queue = commandQueue_, state] {
    QImage image = renderPicture(*processor, state, queue.get());
    velantor::release_memory_unused_by(state);
    return image;
  };
  workers_.start(render, [this, state, showHistogram](const QImage& image) {
    // The finished job no longer counts here. A histogram started first makes the manager busy
    // again, so retryPending leaves a waiting edit until the count is done; without one, that edit
    // starts at once.
    if (!image.isNull() && showHistogram && !ui_->exitRequested()) startHistogram(state);
    retryPending();
    if (!image.isNull()) publishPreview(image);
  });
}

void RenderManager::startHistogram(State state) {
  state.output.clipping_colors.enabled = false;
  state.overscan.enabled = false;
  if (!reducedProcessor_) reducedProcessor_ = std::make_shared<VelantorProcessor>(std::make_shared<EditorHost>());

  const auto count = [processor = reducedProcessor_, image = inputImage_, queue = commandQueue_, state] {
    return renderHistogram(*processor, image, state, queue.get());
  };
  workers_.start(count, [this](const std::shared_ptr<const Histogram>& histogram) {
    if (histogram) {
      histogram_ = histogram;
      histogramSubject_.publish({.histogram = histogram});
    }
    // Runs after a failed count as well, or an edit that waited for it would stay until the next
    // request.
    retryPending();
  });
}

void RenderManager::publishPreview(const QImage& image) {
  outputImage_ = image;
  previewSubject_.publish({.image = image});
}

void RenderManager::dropHistogram() {
  reducedProcessor_.reset();
  histogram_.reset();
}
