#pragma once

#include "state/mask_view.h"
#include "state/value_range.h"

namespace velantor::states {

struct EdgesMask {
  float edge_radius = 5;
  float edge_width = 4;
  float edge_strength = 2;
  MappedRange details_radius = percent(50);
};

struct BloomThresholds {
  float upper_value = 80;  ///< The brightness above which light blooms.
  float min = 0;
  float max = 100;
};

struct BloomInverseMask {
  float edge_radius = 32;
};

struct BloomEmitter {
  BloomThresholds thresholds;
  MappedRange diffusion_amount = percent(70);
  MappedRange brightness_amplify = percent(50, 0, 1.1f);
  BloomInverseMask inverse_mask;
};

/// The glow that bright areas spread into their surroundings.
struct Bloom {
  bool include = true;
  bool enabled = false;
  float basic_size = 1080;
  MaskView mask_view;
  MappedRange lights_mask_level = percent(100);
  EdgesMask edges_mask;
  BloomEmitter bloom;
  MappedRange falloff = percent(30);
  MappedRange saturation = percent(100);
  MappedRange impact = percent(60);

  /// Approximate, for finding the matching tool profile. Ignores the switches and `mask_view`.
  bool operator==(const Bloom& other) const;
};

}  // namespace velantor::states
