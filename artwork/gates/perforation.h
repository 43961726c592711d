#pragma once

#include <filesystem>

#include "artwork/drawing/noise.h"
#include "src/overscan/film_formats.h"

namespace artwork {

/// The holes along the edge of one film gauge. Lengths are in millimetres.
struct Gauge {
  velantor::film_formats::Strip strip;
  int holes_per_frame;
  bool on_frame_line;  ///< A hole straddles the frame line.
  float pitch;
  float hole_width, hole_height, corner_radius;
  bool barrel_negative;  ///< Camera negative has holes with round ends, cut from a circle.
  float hole_center;     ///< From the left of the strip, as is the next.
  float print_center;    ///< Of the code that the maker exposed along the edge.
  float brightness;      ///< Makes room for the exposure offset of the formats that use the strip.
};

/// A scan of a negative shows its holes black, with light caught in their rims. Through a positive they shine white.
enum class Stock { negative, positive };

/// Draws the edge of one frame, to be laid over its gate. Its top continues its bottom.
void draw_strip(const std::filesystem::path& path, const Gauge& gauge, Stock stock, bool has_code, Random random);

}  // namespace artwork
