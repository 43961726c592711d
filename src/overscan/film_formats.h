#pragma once

#include <array>

// The measurements of the built-in film formats, in pixels of their gate images. The catalogue is made from them, and
// so are the images: the program that draws those includes this file, and runs again whenever it changes.

namespace velantor::film_formats {

struct Shape {
  const char* id;
  const char* caption;
};

/// The last shape stands for no gate at all.
inline constexpr std::array<Shape, 4> shapes{{{"film_gate_neat_normal", "Neat Normal"},
                                              {"film_gate_neat_sharp", "Neat Sharp"},
                                              {"film_gate_neat_rounded", "Neat Rounded"},
                                              {"film_gate_empty", "OFF"}}};

/// One frame of film, from the middle of one frame line to the middle of the next.
struct Gate {
  const char* folder;
  int width, height;
  int left, top, right, bottom;  ///< The edges of the picture window.
  std::array<float, shapes.size()> shape_parameters;
};

inline constexpr Gate super_8{"super_8", 4096, 2254, 780, 50, 3640, 2204, {100, 25, 300, 0}};
inline constexpr Gate academy{"academy", 4096, 2254, 620, 50, 3490, 2204, {50, 25, 175, 0}};
inline constexpr Gate super_16{"super_16", 4420, 2254, 580, 50, 4260, 2204, {75, 25, 200, 0}};
inline constexpr Gate ultra_16{"ultra_16", 4096, 2254, 380, 200, 3740, 2050, {50, 25, 200, 0}};
inline constexpr Gate widescreen{"widescreen", 4096, 1654, 624, 36, 3490, 1616, {50, 25, 175, 0}};
inline constexpr Gate wide_65{"wide_65", 8400, 2808, 590, 50, 7800, 2750, {0, 25, 75, 250}};

/// The perforated left edge of one frame. The right edge shows it mirrored.
struct Strip {
  const char* folder;
  int width, height;
};

inline constexpr Strip strip_8{"strip_8", 1077, 2254};
inline constexpr Strip strip_16{"strip_16", 663, 2254};
inline constexpr Strip strip_35{"strip_35", 791, 2254};
inline constexpr Strip strip_35_short{"strip_35_short", 790, 1654};
inline constexpr Strip strip_65{"strip_65", 790, 2808};

}  // namespace velantor::film_formats
