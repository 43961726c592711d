#include "kernels/film/overscan_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernels/film/held_range.h"
#include "overscan/film_formats.h"

namespace velantor {
namespace {

/// How far the photograph reaches under the gate, in pixels of the gate image, to fill its ragged and blurred edge.
constexpr float bleed = 36;

TextureDesc sized(math::float2 size) {
  return {.width = static_cast<std::size_t>(size.x), .height = static_cast<std::size_t>(size.y)};
}

/// `picture` is turned so that the film runs down it.
float film_zoom(const OverscanBundleDefinition& format, const states::Overscan& overscan, const TextureDesc& picture) {
  const TextureDesc frame = sized(format.frame_size);
  const float width = static_cast<float>(picture.width);
  // On a picture that is wider than the frame, the whole gate shows only when it is fitted to the height.
  const float whole_gate = static_cast<float>(format.fitted_descriptor(overscan, picture, frame, true).width) / width;
  const float shrink = std::lerp(std::clamp(whole_gate, 1 / width, 1.0f), 1.0f, overscan.scale.value);
  return shrink * format.scale_zoom(overscan, picture, frame) * width / format.frame_size.x;
}

/// The factor compares sizes in pixels. With the photograph taken as twice the size of the window, whatever its
/// resolution, a thumbnail is framed like the full picture, and the slider goes down to about a half.
float lens_zoom(const OverscanBundleDefinition& format, const states::Overscan& overscan) {
  const math::float2 window = format.window_size();
  return format.lens_zoom_factor(overscan, sized(window), sized({2 * window.x, 2 * window.y}));
}

}  // namespace

OverscanLayout lay_out_overscan(const OverscanBundleDefinition& format, states::Overscan overscan,
                                const TextureDesc& picture) {
  overscan.scale = held(overscan.scale);
  overscan.lens_zoom = held(overscan.lens_zoom);
  const bool runs_across = overscan.film_orientation == states::Overscan::horizontal;
  const auto turned = [&](math::float2 size) { return runs_across ? math::float2{size.y, size.x} : size; };
  const math::float2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};

  OverscanLayout layout{.across = turned({overscan.flip ? -1.0f : 1.0f, 0}),
                        .along = runs_across ? math::float2{-1, 0} : math::float2{0, 1},
                        .frame_size = format.frame_size,
                        .film_zoom = film_zoom(format, overscan, sized(turned(size)))};
  const auto in_output = [&](float x, float y) {
    return math::float2{layout.film_zoom * (x * layout.across.x + y * layout.along.x),
                        layout.film_zoom * (x * layout.across.y + y * layout.along.y)};
  };

  // Without a gate the photograph stays where it is, and only the perforations lie over it.
  math::float2 opening = size;
  if (overscan.gate_shape_id != film_formats::shapes.back().id) {
    const math::float2 window = format.window_size(), center = format.window_center();
    opening = turned({layout.film_zoom * (window.x + 2 * bleed), layout.film_zoom * (window.y + 2 * bleed)});
    layout.photo_center = in_output((center.x - 0.5f) * format.frame_size.x, (center.y - 0.5f) * format.frame_size.y);
    layout.photo_step = in_output(0, format.frame_size.y);
  }
  layout.photo_zoom = std::max(opening.x / size.x, opening.y / size.y) * lens_zoom(format, overscan);
  layout.photo_center.x += remap_held(overscan.offset_x) * opening.x;
  layout.photo_center.y += remap_held(overscan.offset_y) * opening.y;
  return layout;
}

}  // namespace velantor
