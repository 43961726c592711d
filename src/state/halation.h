#pragma once

#include "state/mask_view.h"
#include "state/value_range.h"

namespace velantor::states {

struct HalationExposure {
  MappedRange threshold = percent(80);
  MappedRange low = percent(0, 0, 0.95f);
  MappedRange high = percent(80, 0.05f, 1);

  bool operator==(const HalationExposure&) const = default;
};

/// The red glow that film adds around bright areas.
struct Halation {
  bool include = true;
  bool enabled = false;
  float basic_size = 1080;
  MaskView mask_view;
  HalationExposure exposure;
  MappedRange local_diffusion = percent(15, 0, 16);
  MappedRange hue = percent(50);
  MappedRange power = percent(40, -0.5f, 2);
  MappedRange smoothness = percent(0);
  MappedRange blue_compensation = percent(0);
  MappedRange global_diffusion = percent(15, 0, 1.5f);
  MappedRange opacity = percent(80);

  /// Approximate, for finding the matching tool profile. Ignores the switches and `mask_view`.
  bool operator==(const Halation& other) const;
};

}  // namespace velantor::states
