#include "kernels/grain/scan_grain_kernel.h"

namespace velantor {
namespace {

/// At the smallest grain size a cell of the noise is this many pixels of a 1920 x 1080 picture.
constexpr float full_hd_cell = 2.4f;

}  // namespace

float ScanGrainKernel::softening() const { return 1.87f * grain_response(grain().amount); }

void ScanGrainKernel::add_grain(float timer) {
  const Texture& picture = get_destination();
  const PlaneSize size = PlaneSize::of(picture);
  const float cell =
      std::fmax(size.width / 1920.0f, size.height / 1080.0f) * range_position(grain().scale) * full_hd_cell;
  const FilmGrainGenerator::Options options = generator_options();
  launch_in_runs(size.work_items(), picture, picture, bounded(cell, 1e-4f, 1e6f), strength(0.5f), options.cluster_size,
                 options.color_mix(), timer);
}

}  // namespace velantor
