/*
 * Finds coloured fringes and the mean colour on a reduced copy of the picture, then corrects the
 * full-size picture from both. The fringes come from comparing the copy with its blurred
 * highlights and its edges. Both results go to the last launch as texel buffers.
 */
#include "kernels/optics/ca_reduction_kernel.h"

#include <cmath>

#include "kernels/ops/edges_detector.h"
#include "kernels/ops/gaussian_blur.h"
#include "kernels/ops/morph_kernel.h"
#include "kernels/ops/resample_kernel.h"
#include "kernels/ops/texel_buffer.h"
#include "kernels/ops/work_texture.h"

namespace velantor {
namespace {

/// Behind this curve a blur spreads the highlights over what lies beside them.
constexpr ChannelsTransform favour_highlights{
    .slope = {12.75f, 12.75f, 12.75f}, .enabled = {1, 1, 1, 0}, .direction = VLTR_Forward};
// Cuts the curve off at about 3.7 standard deviations.
constexpr float blur_accuracy = 0.001f;
constexpr EdgesDetector::Options edge_options{.smoothing = 1, .post_blur = 2, .radius = 3, .edge_strength = 4};

}  // namespace

void CAReductionKernel::process() {
  const auto& options = state().input.ca_reduction;
  const Texture reduced = make_reduced_texture(*this, get_source(), options.basic_size);
  make_step<ResampleKernel>(get_source(), reduced, VLTR_Bilinear).process();
  // The fringes must be found before the averaging below, which overwrites `reduced`.
  const TexelBuffer fringes(get_command_queue(), find_fringes(reduced));

  // Remapped details of 5 give ceil(2.5) + 1 = 4 texels each way.
  const float window = bounded(std::ceil(ValueRange::remap(options.details) * 0.5f) + 1, 0, MorphKernel::max_size);
  make_step<SaturationAverage>(reduced, reduced, static_cast<int>(window), 1).process();
  const TexelBuffer average(get_command_queue(), reduced);

  // One size serves both buffers, because the fringes texture is made at the size of `reduced`.
  launch(get_destination(), get_source(), get_destination(), fringes.texels, average.texels, average.size);
}

Texture CAReductionKernel::find_fringes(const Texture& reduced) const {
  const auto& options = state().input.ca_reduction;
  const float details = ValueRange::remap(options.details);

  // The blur writes only the channels that it changes, which at radius 0 are none, so it works on a copy.
  const Texture highlights = make_work_texture(*this, reduced);
  make_step<PassKernel>(reduced, highlights).process();
  make_step<GaussianBlur>(highlights, highlights, details, favour_highlights, VLTR_ADDRESS_CLAMP, blur_accuracy)
      .process();

  Texture fringes = make_work_texture(*this, reduced);
  make_step<EdgesDetector>(edge_options, reduced, fringes).process();
  // The edges in `fringes` are an input here, and the overlay's result replaces them in the same
  // texture.
  make_step<Function>("kernel_ca_reduction_overlay")
      .launch(fringes, reduced, fringes, fringes, highlights, ValueRange::remap(options.amount), details * 0.25f);
  // Widens the fringes by one texel in each direction.
  make_step<DilateKernel>(fringes, fringes, 1, 1).process();
  return fringes;
}

}  // namespace velantor
