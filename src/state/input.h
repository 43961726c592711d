#pragma once

#include "base/stream_space.h"
#include "state/clut_file.h"
#include "state/value_range.h"

namespace velantor::states {

/// The camera's profile and the exposure compensation.
struct Camera {
  struct Exposure {
    bool enabled = true;
    float compensation = 0;  ///< In stops.
    float min = -3;
    float max = 3;
    float delim = 4;
  };

  bool include = true;
  bool enabled = true;
  CLutFile profile;
  Exposure exposure;
};

struct WhiteBalance {
  MappedRange temperature = centered(100, 0.8f);
  MappedRange tint = centered(100, 0.8f);
};

/// The reduction of chromatic aberration.
struct CAReduction {
  bool include = true;
  bool enabled = false;
  float basic_size = 720;
  MappedRange amount = percent(50);
  MappedRange details = percent(50, 0, 6);
};

struct Developer {
  bool include = true;
  bool enabled = false;
  MappedRange contrast = centered(100, 1);
  MappedRange midtone_point = centered(50, 0.5f);
  MappedRange color_contrast = percent(100);
  MappedRange color_boost = centered(100, 1);
};

/// How the picture enters the film chain.
struct Input {
  bool include = true;
  bool enabled = false;
  bool precision_half = true;
  bool space_active = true;
  StreamSpace space;
  StreamSpace reference_space;  ///< A `space` with this id needs no transform while every stage is off.
  Camera camera;
  WhiteBalance wb;
  CAReduction ca_reduction;
  Developer developer;
};

}  // namespace velantor::states
