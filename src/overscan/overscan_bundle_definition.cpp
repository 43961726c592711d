/*
 * Turns the picture window of a film format into zoom factors and texture sizes. The cover zoom is
 * the base: the two slider zooms use it, or its inverse, as the far end of their range, and the
 * fitted size is in turn scaled by one of them. Nothing is stored between calls.
 */
#include "overscan/overscan_bundle_definition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/error.h"
#include "base/search.h"
#include "gpu/texture.h"

namespace velantor {
namespace {

math::float2 size_of(const TextureDesc& desc) {
  return {static_cast<float>(desc.width), static_cast<float>(desc.height)};
}

// The range comes by value, so the caller's option keeps its own mapped limits.
float remap_from_one(states::MappedRange range, float far_end, bool invert) {
  range.mapped_min = 1;
  range.mapped_max = far_end;
  return ValueRange::remap(range, invert);
}

}  // namespace

const GateDefinition& OverscanBundleDefinition::find_gate(const std::string& shape_id) const {
  const GateDefinition* gate = find_by(gates, shape_id, &GateDefinition::id);
  if (!gate) throw std::runtime_error(error_format("Gate %s not found: ", shape_id.c_str()));
  return *gate;
}

math::float2 OverscanBundleDefinition::window_center() const {
  return {(window.top_left.x + window.top_right.x) * 0.5f / frame_size.x,
          (window.top_left.y + window.bottom_left.y) * 0.5f / frame_size.y};
}

math::float2 OverscanBundleDefinition::window_size() const {
  return {window.top_right.x - window.top_left.x, window.bottom_left.y - window.top_left.y};
}

// The larger ratio wins, so that both directions are covered, and the root makes even a small
// shift count. With `super_8`, and source and target both 4096 x 2254, the window is 2860 x 2154
// and the zoom 4096 / 2860 = 1.43. The centre lies at 0.54 across, 0.04 off, which adds about 20%
// and gives 1.72.
float OverscanBundleDefinition::cover_zoom(const TextureDesc& target, const TextureDesc& source) const {
  const math::float2 size = size_of(target), opening = window_size(), center = window_center();
  const float fit = size.x / size_of(source).x;
  const float zoom = std::max(size.x / (fit * opening.x), size.y / (fit * opening.y));
  const float off_center = std::max(std::abs(center.x - 0.5f), std::abs(center.y - 0.5f));
  return zoom * (1 + std::sqrt(off_center));
}

float OverscanBundleDefinition::scale_zoom(const states::Overscan& overscan, const TextureDesc& target,
                                           const TextureDesc& source) const {
  return remap_from_one(overscan.scale, cover_zoom(target, source), false);
}

float OverscanBundleDefinition::lens_zoom_factor(const states::Overscan& overscan, const TextureDesc& target,
                                                 const TextureDesc& source) const {
  const float cover = cover_zoom(target, source);
  // The smaller of the two never exceeds 1: a cover zoom of 1.72 gives 0.58, and one of 0.8 stays.
  // One that is not positive gives 1, so nothing is divided by zero.
  return remap_from_one(overscan.lens_zoom, cover > 0 ? std::min(cover, 1 / cover) : 1, true);
}

TextureDesc OverscanBundleDefinition::fitted_descriptor(const states::Overscan& overscan, const TextureDesc& target,
                                                        const TextureDesc& source, bool keep_height) const {
  const math::float2 to = size_of(target), from = size_of(source);
  TextureDesc fitted = source;
  if (keep_height) {
    // Fractions are cut off. A source of 4096 x 2254 on a target 1127 high becomes 2048 x 1127.
    fitted.width = static_cast<std::size_t>(to.y / from.y * from.x);
    fitted.height = target.height;
  } else {
    const float zoom = scale_zoom(overscan, target, source);
    fitted.width = static_cast<std::size_t>(zoom * to.x);
    fitted.height = static_cast<std::size_t>(to.x / from.x * from.y * zoom);
  }
  return fitted;
}

}  // namespace velantor
