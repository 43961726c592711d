#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace artwork {

enum class Channels { rgb = 3, rgba = 4 };

/// Paints row `y` into `pixels`, which still holds the row above, or zeros.
using RowPainter = std::function<void(int y, std::uint8_t* pixels)>;

/// Writes an 8-bit PNG file row by row, and makes its folder. For large pictures whose rows mostly repeat, this is many
/// times faster than a general encoder.
void write_png(const std::filesystem::path& path, int width, int height, Channels channels, const RowPainter& paint);

}  // namespace artwork
