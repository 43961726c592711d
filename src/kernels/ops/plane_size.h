#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "gpu/command_encoder.h"

namespace velantor {

/// The size of a picture that lies in a buffer. A kernel takes it as an `int2`.
struct PlaneSize {
  std::int32_t width = 1, height = 1;

  /// All 0 for an empty pointer.
  static PlaneSize of(const Texture& texture) {
    const CommandEncoder::Size size = get_texture_size(texture);
    return {static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height)};
  }

  /// Rounded down, but never below one texel.
  PlaneSize scaled(math::float2 scale) const {
    const auto side = [](std::int32_t length, float factor) {
      return static_cast<std::int32_t>(std::max(1.0f, static_cast<float>(length) * factor));
    };
    return {side(width, scale.x), side(height, scale.y)};
  }

  std::size_t area() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

  /// The launch in which each work item takes a block of that many columns and rows.
  CommandEncoder::Size work_items(std::int32_t columns = 1, std::int32_t rows = 1) const {
    return {static_cast<std::size_t>((width + columns - 1) / columns),
            static_cast<std::size_t>((height + rows - 1) / rows)};
  }

  bool operator==(const PlaneSize&) const = default;
};

}  // namespace velantor
