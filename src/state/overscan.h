#pragma once

#include <string>

#include "state/guarded.h"
#include "state/value_range.h"

namespace velantor::states {

inline constexpr char default_film_gate_id[] = "film_gates_academy_super_35mm_137";
inline constexpr char default_gate_shape_id[] = "film_gate_neat_normal";

struct OverscanValues {
  enum PerforationMode { perforation_negative, perforation_positive, perforation_off };
  enum FilmOrientation { vertical, horizontal };

  bool include = true;
  bool enabled = false;
  std::string id = default_film_gate_id;  ///< The film format.
  std::string gate_shape_id = default_gate_shape_id;
  MappedRange scale = percent(0, 1, 2);
  MappedRange gate_defocus = percent(0, 0, 25);
  MappedRange lens_zoom = percent(100, 1, 0.5f);
  MappedRange offset_x = centered(100, 0.5f);
  MappedRange offset_y = centered(100, 0.5f);
  float exposure = 0;  ///< In stops.
  bool static_gate = true;
  int perforation_mode = perforation_negative;
  int film_orientation = vertical;
  bool flip = false;
};

/// The film gate and the perforations around the picture.
struct Overscan : Guarded<OverscanValues> {
  /// Approximate, for telling whether a gate must be drawn again. Ignores the switches and the sliders' bounds.
  bool operator==(const Overscan& other) const;
};

}  // namespace velantor::states
