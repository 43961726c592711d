#pragma once

#include "state/clut_file.h"
#include "state/value_range.h"

namespace velantor::states {

/// A film stock or a print medium.
struct FilmProfile {
  bool include = true;
  bool enabled = true;
  bool compensate_paper = false;
  float iso_index = 0;  ///< Push or pull, in stops.
  MappedRange opacity = percent(100);
  bool compression_enabled = true;
  MappedRange compression_impact = percent(100);
  CLutFile profile;
};

}  // namespace velantor::states
