/*
 * Renders a photograph from an input texture to an output texture on the GPU, then reads that
 * output back as an image or counts it into a histogram. The textures are kept between renders, so
 * the upload happens once until they are released. `rendered_` ties the steps together: it falls
 * before a render begins, rises when the chain and the wait have both succeeded, and download and
 * histogram refuse to run without it. The histogram pointer has a mutex and the render count is
 * atomic, but the textures and `rendered_` have no lock.
 */
#include "processor/velantor_processor.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "gpu/histogram_image.h"
#include "gpu/levels.h"
#include "gpu/pass_kernel.h"
#include "processor/film.h"

namespace velantor {
namespace {

constexpr char log_category[] = "VLPROC";

/// Runs one step of a render; when that throws, logs `message`, raises the error with `detail` and gives false.
bool attempt(ProcessorHost& host, const std::string& message, const char* detail, const std::function<void()>& step) {
  // An exception that does not derive from `std::exception` passes through to the caller.
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    host.logError(log_category, message + " " + error.what());
    host.raise("gpu processing error", detail);
    return false;
  }
}

/// The picture, or a copy with each side cut down to as much as a histogram needs.
Texture histogram_sample(const void* command_queue, const Texture& picture) {
  // Each side is limited by itself, so 6000 x 4000 becomes 2000 x 2000 and the proportions are not
  // kept.
  constexpr std::size_t longest_side = 2000;
  TextureDesc desc = picture->get_desc();
  desc.width = std::min(desc.width, longest_side);
  desc.height = std::min(desc.height, longest_side);
  if (desc == picture->get_desc()) return picture;

  Texture sample = desc.make(command_queue);
  PassKernel(command_queue, picture, sample).process();
  return sample;
}

}  // namespace

VelantorProcessor::VelantorProcessor(std::shared_ptr<ProcessorHost> host)
    : ImageProcessor(std::move(host)), histogram_(std::make_shared<Histogram>()) {}

bool VelantorProcessor::process(State& state, const void* command_queue, bool download) {
  // Returns before `rendered_` is touched, so an earlier render can still be downloaded or
  // counted.
  if (!host().readyOrResolve()) return false;

  if (auto folders = host().filmFolders(); !folders.storage.empty()) {
    state.film.profile.set_cache_dir_path(std::move(folders.lut_cache));
    state.film.profile.set_storage_dir_path(std::move(folders.storage));
  }
  host().applyMemorySetting();

  // Cleared before the output texture is written, so that a render which fails or throws midway
  // cannot be taken for a whole one.
  rendered_ = false;
  if (!prepareTextures(command_queue)) return false;
  processor::Film film(command_queue, state, input_texture_, output_texture_);

  constexpr bool in_place = true;
  // The wait comes second and is skipped when the chain failed.
  rendered_ = attempt(host(), "Failed to film process", "Film process", [&] { film.process(in_place); }) &&
              attempt(host(), "Failed to pass kernel", "Pass kernel", [&] { wait_for(command_queue); });
  return rendered_ && (!download || downloadOutput(command_queue));
}

bool VelantorProcessor::prepareTextures(const void* command_queue) {
  // The output texture is assigned last, so it stands for both: if the upload or the allocation
  // throws, the next call starts again.
  if (output_texture_) return true;

  const QImage image = getInputImage();
  if (image.isNull()) {
    host().raise("memory allocation", "");
    return false;
  }
  input_texture_ = upload_levels(command_queue, image.constBits(), image.width(), image.height(), image.bytesPerLine());
  TextureDesc output = input_texture_->get_desc();
  output.pixel_format = TextureDesc::PixelFormat::float32;  // The chain works in it.
  output_texture_ = output.make(command_queue);
  return true;
}

bool VelantorProcessor::downloadOutput(const void* command_queue) {
  if (!rendered_) return false;
  bool done = false;
  attempt(host(), "Failed to prepare output buffer", "Output buffer", [&] {
    // `done` stays false when this throws, which is why the result of `attempt` is not needed.
    done = replaceOutput(
        [&](QImage& image) { download_levels(command_queue, output_texture_, image.bits(), image.bytesPerLine()); });
  });
  ++render_count_;
  return done;
}

bool VelantorProcessor::computeHistogram(const void* command_queue) {
  if (!rendered_) return false;
  try {
    HistogramImage counter(command_queue, histogram_sample(command_queue, output_texture_), {});
    counter.process();
    auto histogram = std::make_shared<const Histogram>(counter.get_histogram());

    // Locked for the swap alone, so readers do not wait for the counting. A reader that holds the
    // former histogram keeps it, and a failed count leaves it in place.
    const std::lock_guard lock(histogram_mutex_);
    histogram_ = std::move(histogram);
    return true;
  } catch (const std::runtime_error& error) {
    host().logError(log_category, std::string("Histogram kernel error ") + error.what());
  } catch (...) {
    host().logError(log_category, "Histogram kernel common error");
  }
  return false;
}

std::shared_ptr<const Histogram> VelantorProcessor::getHistogram() const {
  const std::lock_guard lock(histogram_mutex_);
  return histogram_;
}

void VelantorProcessor::releaseTextures() {
  input_texture_.reset();
  output_texture_.reset();
  rendered_ = false;
}

void VelantorProcessor::clearBuffers() {
  ImageProcessor::clearBuffers();
  // Without this, `prepareTextures` would find the old output texture and go on rendering the
  // former photograph.
  releaseTextures();
}

}  // namespace velantor
