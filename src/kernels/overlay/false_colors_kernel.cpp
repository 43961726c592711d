/*
 * Recolours the picture by zone from a palette, with an optional legend at the left edge. The
 * legend takes two images: the ramp is drawn before the recolouring, so that it is recoloured
 * along with the picture, and the labels afterwards, so that they keep their own colours.
 */
#include "kernels/overlay/false_colors_kernel.h"

#include <array>

#include "kernels/overlay/image_cache.h"

namespace velantor {
namespace {

/// From the darkest zone to the brightest.
constexpr std::array<std::array<float, 3>, 16> false_color_palette{{
    {0.28f, 0.16f, 0.31f},
    {0.16f, 0.36f, 0.53f},
    {0.22f, 0.48f, 0.61f},
    {0.30f, 0.59f, 0.65f},
    {0.42f, 0.60f, 0.63f},
    {0.51f, 0.55f, 0.48f},
    {0.48f, 0.70f, 0.35f},
    {0.59f, 0.64f, 0.59f},
    {0.84f, 0.53f, 0.50f},
    {0.87f, 0.66f, 0.64f},
    {0.85f, 0.86f, 0.78f},
    {0.95f, 0.93f, 0.52f},
    {1.00f, 0.97f, 0.33f},
    {0.95f, 0.65f, 0.23f},
    {0.93f, 0.27f, 0.18f},
    {0.80f, 0.10f, 0.05f},
}};

/// The legend's images have the shape of a whole frame, and are drawn on only at its left edge.
constexpr OverlayKernel::Options legend_options{.used_width = 1.0f / 16};

}  // namespace

// The overlay starts empty, and `process` sets it for the command queue's device before the base
// class draws.
FalseColorsKernel::FalseColorsKernel(const void* command_queue, Options options, const Texture& source,
                                     const Texture& destination, bool wait_until_completed,
                                     const std::string& library_path)
    : OverlayKernel(command_queue, source, destination, {}, legend_options, VLTR_Bicubic, wait_until_completed,
                    library_path),
      options_(options) {}

void FalseColorsKernel::process() {
  if (!options_.show_legend) return recolor(get_source());

  const void* queue = get_command_queue();
  const Texture& frame = get_destination();
  set_overlay(overlay::false_color_gradient_image().get(queue));
  OverlayKernel::process();
  // The destination now holds both picture and ramp, so the recolouring goes from the destination
  // to itself.
  recolor(frame);
  const Texture labels = overlay::false_color_scale_image().get(queue);
  make_step<OverlayKernel>(frame, frame, labels, legend_options, VLTR_Bicubic).process();
}

void FalseColorsKernel::recolor(const Texture& source) {
  // The palette goes up as 16 rows of 3 packed floats, 192 bytes, and the number of rows is passed
  // beside it.
  const Memory color_map =
      MemoryHolder::Make(get_command_queue(), false_color_palette.data(), sizeof false_color_palette);
  make_step<Function>("kernel_falseColor")
      .launch(get_destination(), source, get_destination(), color_map, static_cast<int>(false_color_palette.size()));
}

}  // namespace velantor
