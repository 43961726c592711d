/*
 * Draws the photograph alone when the format or its gate is not found, and otherwise as frames on
 * film. For film, the strip and its mask are drawn first, the vignette shades the strip, and the
 * last pass joins it with the photograph. The mask is stored before the listeners run, so they can
 * read it at once.
 */
#include "kernels/film/overscan_kernel.h"

#include <cmath>
#include <stdexcept>

#include "gpu/pass_kernel.h"
#include "kernels/film/gates_cache.h"
#include "kernels/film/held_range.h"
#include "kernels/film/overscan_layout.h"
#include "kernels/optics/vignette_kernel.h"
#include "overscan/gate_repo.h"

namespace velantor {
namespace {

constexpr float most_stops = 8;
/// The deviation of the blur for each pixel of the defocus option.
constexpr float blur_per_defocus = 0.7f;

// An unknown shape is logged and becomes null, which makes the caller draw the photograph without
// film instead of failing the render.
const GateDefinition* find_shape(const OverscanBundleDefinition& format, const std::string& id) try {
  return &format.find_gate(id);
} catch (const std::runtime_error& error) {
  diagnostic_log("%s", error.what());
  return nullptr;
}

const GateDefinition* find_strip(const OverscanBundleDefinition& format, int perforation_mode) {
  if (perforation_mode == states::Overscan::perforation_negative) return &format.negative_perforation;
  return perforation_mode == states::Overscan::perforation_positive ? &format.positive_perforation : nullptr;
}

}  // namespace

void OverscanKernel::process() {
  const auto format = impl::gate_repo_instance().get(fnv1a(state().overscan.id));
  const GateDefinition* gate = format ? find_shape(*format, state().overscan.gate_shape_id) : nullptr;
  if (!gate) draw_photograph(get_destination());
  // A null mask is stored too, so that listeners do not go on using the mask of an earlier render.
  set_mask_texture(gate ? draw_film(*format, *gate) : nullptr);
  for (const auto& listener : get_items()) listener();
}

// Does nothing when the vignette is off and the source is already the target.
void OverscanKernel::draw_photograph(const Texture& target) {
  if (state().vignette_options.enabled) {
    make_step<VignetteKernel>(state(), get_source(), target).process();
  } else if (get_source() != target) {
    make_step<PassKernel>(get_source(), target).process();
  }
}

Texture OverscanKernel::draw_film(const OverscanBundleDefinition& format, const GateDefinition& gate) {
  const states::Overscan& overscan = state().overscan;
  TextureDesc desc = get_destination()->get_desc();
  const OverscanLayout layout = lay_out_overscan(format, overscan, desc);

  const std::size_t variant = impl::gates_cache_instance().variant(overscan);
  // The index wraps around, so one variant serves tables of different lengths: variant 5 of 3
  // images shows image 2.
  const auto layer = [&](const GateDefinition& definition, std::size_t index, float blur) {
    const EmbeddedImageTable& images = *definition.images;
    return impl::gates_cache_instance().get(get_command_queue(), images[index % images.size()], layout.film_zoom, blur);
  };
  const GateLayer gate_layer = layer(gate, variant, blur_per_defocus * remap_held(overscan.gate_defocus));
  // An edge without perforations has a layer of no width, which is never read.
  const GateLayer no_strip{gate_layer.texels};
  const GateDefinition* strip = find_strip(format, overscan.perforation_mode);
  const GateLayer left = strip && strip->left ? layer(*strip, variant, 0) : no_strip;
  // The right edge takes the next image, so the two edges differ wherever the strip has more than
  // one.
  const GateLayer right = strip && strip->right ? layer(*strip, variant + 1, 0) : no_strip;

  // The photograph needs its own texture, because the film is drawn over the destination before
  // the two are joined, and the destination may also be the source.
  const Texture photograph = desc.make(get_command_queue());
  draw_photograph(photograph);
  // The film is drawn where the picture will be, and shaded there by the vignette, whether that is on or not.
  const Texture& film = get_destination();
  // Changed after the photograph's texture is made, so that the new format applies to the mask
  // alone.
  desc.pixel_format = TextureDesc::PixelFormat::float16;
  Texture mask = desc.make(get_command_queue());
  // Each stop doubles the light. The bound keeps the gain between 1/256 and 256, whatever the
  // settings add up to.
  const float gain = std::exp2(bounded(overscan.exposure + format.exposure_offset, -most_stops, most_stops));
  make_step<Function>("kernel_overscan_film")
      .launch(film, film, mask, layout, gain, gate_layer.texels, gate_layer.size, left.texels, left.size,
              left.image_width, right.texels, right.size, right.image_width);
  make_step<VignetteKernel>(state(), film, film).process();
  launch(film, photograph, get_destination(), film, layout);
  return mask;
}

}  // namespace velantor
