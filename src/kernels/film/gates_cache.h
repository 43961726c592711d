#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <tuple>

#include "base/recent_cache.h"
#include "gpu/memory.h"
#include "kernels/ops/plane_size.h"
#include "overscan/embedded_image_table.h"
#include "state/overscan.h"

namespace velantor {

/// A gate or a perforation strip on the device, as rows of 8-bit RGBA with the colours multiplied by the alpha. As a
/// float texture the largest gate would take as much memory as a photograph.
struct GateLayer {
  Memory texels;
  PlaneSize size;
  float image_width = 0;  ///< In pixels of the gate images.
};

namespace impl {

/// The layers that were drawn lately, and the decoded images that they came from, so that dragging a slider decodes
/// nothing. Any thread may use it.
class gates_cache {
 public:
  /// `image`, reduced for showing at `zoom` and blurred by a Gaussian whose deviation is `blur` of its own pixels.
  /// Throws when it cannot be decoded or uploaded.
  GateLayer get(const void* command_queue, EncodedImage image, float zoom, float blur = 0);

  /// Which of the images of a gate and its strips to show: the first for a static gate, otherwise one drawn at random,
  /// which holds until the overscan settings change, so that the preview, the histogram and the file show one frame.
  std::size_t variant(const states::Overscan& overscan);
  /// Lets go of the layers and the decoded images, but keeps the choices.
  void clear() {
    layers_.clear();
    pictures_.clear();
  }

 private:
  struct Picture;
  std::shared_ptr<Picture> decoded(EncodedImage image);

  /// Room for the largest format, at the sizes of the preview, the histogram and the thumbnails.
  static constexpr std::size_t budget = std::size_t{160} << 20;

  /// The device context, the image, the zoom and the blur.
  RecentCache<std::tuple<const void*, const std::uint8_t*, float, float>, GateLayer> layers_{budget};
  RecentCache<const std::uint8_t*, std::shared_ptr<Picture>> pictures_{budget};

  struct Choice {
    states::Overscan settings;
    std::size_t variant;
  };
  /// The latest used first. Several, so that the thumbnails of other looks leave the edit's choice alone.
  static constexpr std::size_t most_choices = 16;
  std::deque<Choice> choices_;
  std::mutex choices_mutex_;
};

gates_cache& gates_cache_instance();

}  // namespace impl
}  // namespace velantor
