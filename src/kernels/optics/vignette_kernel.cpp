/*
 * Turns the vignette settings into the centre, edges, exposure, shape and opacity of an elliptical
 * gradient, and overrides some of them while a preview is shown.
 */
#include "kernels/optics/vignette_kernel.h"

#include <cfloat>
#include <cmath>

namespace velantor {

void VignetteKernel::setup(CommandEncoder& encoder) {
  const auto& vignette = state().vignette_options;
  // These are copies, so the changes below leave the state alone.
  auto [size_range, feather_range] = vignette.gradient;

  const auto width = static_cast<float>(get_source()->get_width());
  const auto height = static_cast<float>(get_source()->get_height());
  // Portrait pictures get a smaller ellipse: 2000 by 3000 scales the value by two thirds.
  if (height > width) size_range.value *= width / height;

  // The preview shows where the ellipse lies: hard-edged and dark.
  constexpr float preview_exposure = -3;
  const bool preview = vignette.mask_view.mode || vignette.position.in_progress;
  if (preview) feather_range.value = feather_range.min;

  const float size = ValueRange::remap(size_range);
  const float feather = ValueRange::remap(feather_range);
  // Without feather the two edges would meet, so they are set slightly apart.
  const bool hard_edge = std::abs(feather) <= FLT_EPSILON;
  const float start = size - (hard_edge ? 0.0001f : feather);
  const float end = size + (hard_edge ? 0.001f : feather);

  // Coordinates run from -1 to 1 about the middle, so 0 becomes 0.5.
  const math::float2 center{(vignette.position.coord.x + 1) / 2, (vignette.position.coord.y + 1) / 2};
  encoder.set_from(2, center, start, end, preview ? preview_exposure : vignette.exposure.value,
                   (ValueRange::remap(vignette.ratio) - 0.5f) * 2,
                   preview ? 1.0f : ValueRange::remap(vignette.opacity));
}

}  // namespace velantor
