/*
 * Blurs the source into a work texture, replaces that by its edge map, blurs the map in turn and
 * resamples it into the destination.
 */
#include "kernels/ops/edges_detector.h"

#include <utility>

#include "kernels/ops/fast_blur.h"
#include "kernels/ops/resample_kernel.h"
#include "kernels/ops/texel_buffer.h"
#include "kernels/ops/work_texture.h"

namespace velantor {

EdgesDetector::EdgesDetector(const void* command_queue, const Options& options, Texture source, Texture destination,
                             bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "kernel_derivative_edges", std::move(source), std::move(destination), wait_until_completed,
             std::move(library_path)),
      options_(options) {}

void EdgesDetector::process() {
  const Texture map = make_work_texture(*this, get_source());

  auto blur = make_step<FastBlur>(get_source(), map, (1 - options_.smoothing) * 15 + 1);
  blur.process();
  // The map is overwritten here, so the kernel is also given its texels in a separate buffer.
  launch(map, TexelBuffer(get_command_queue(), map).texels, map, options_.radius, options_.edge_strength);

  // The same blur step is reused, now from the map onto itself. A radius of 0 only passes the map
  // on.
  blur.set_radius(options_.post_blur);
  blur.process(map, map);
  make_step<ResampleKernel>(map, get_destination(), VLTR_Bilinear).process();
}

}  // namespace velantor
