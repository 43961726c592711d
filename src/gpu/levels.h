#pragma once

#include <cstddef>
#include <cstdint>

#include "gpu/texture.h"

// Pictures of 8-bit red, green and blue, with rows `stride` bytes apart. They are converted on the device, so that
// three bytes a pixel travel instead of sixteen. Both functions throw when they fail.
namespace velantor {

/// Truncation gives the level back.
constexpr float level_value(std::uint8_t level) { return static_cast<float>(level / 255.0); }

/// An opaque texture of one byte a channel, which any queue of the device may read. It reads as floats within a unit in
/// the last place of `level_value`, near enough for a download to give every level back.
Texture upload_levels(const void* command_queue, const std::uint8_t* levels, std::size_t width, std::size_t height,
                      std::size_t stride);

/// Clamps and truncates. NaN is black. Levels at a multiple of `MemoryHolder::host_alignment` are written in place.
void download_levels(const void* command_queue, const Texture& source, std::uint8_t* levels, std::size_t stride);

}  // namespace velantor
