#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "processor/image_processor.h"

namespace velantor {

class Histogram;
class TextureHolder;
struct State;

/// Renders edits of the loaded photograph on the GPU. All calls on one processor take queues of the same device.
class VelantorProcessor final : public ImageProcessor {
 public:
  explicit VelantorProcessor(std::shared_ptr<ProcessorHost> host = std::make_shared<ProcessorHost>());

  /// Renders the state, whose film gets the host's folders, and with `download` makes the result the output. False
  /// when the readiness gate is closed or after a failure that the host was told of; the output is then an older one or
  /// none. Throws when the chain or the textures cannot be made.
  [[nodiscard]] bool process(State& state, const void* command_queue, bool download);

  /// Uploads the photograph unless that is done; `process` does so too. False, with "memory allocation" raised,
  /// when nothing is loaded. Throws when the device has no room.
  [[nodiscard]] bool prepareTextures(const void* command_queue);
  /// False when there is no render or the transfer fails.
  [[nodiscard]] bool downloadOutput(const void* command_queue);
  /// Lets go of the photograph and the render on the device, which the next render uploads again. The output stays.
  void releaseTextures();

  /// Counts the latest render. False when there is none or the counting fails, which is only logged.
  bool computeHistogram(const void* command_queue);

  /// Red, green, blue and luminance in 256 bins; never null. For any thread.
  std::shared_ptr<const Histogram> getHistogram() const;
  /// The number of downloads tried. For any thread.
  int renderCount() const { return render_count_; }

 private:
  void clearBuffers() override;

  std::shared_ptr<TextureHolder> input_texture_;
  std::shared_ptr<TextureHolder> output_texture_;
  bool rendered_ = false;  ///< The output texture holds a whole render.
  std::atomic<int> render_count_ = 0;

  mutable std::mutex histogram_mutex_;
  std::shared_ptr<const Histogram> histogram_;
};

}  // namespace velantor
