#pragma once

#include "state/value_range.h"

namespace velantor::states {

struct CanvasSize {
  float width = 5200;
  float height = 3100;

  bool operator==(const CanvasSize&) const = default;
};

struct Grain {
  enum ResolutionType { negative, positive };
  enum Type { analogue, noise };

  bool include = true;
  bool enabled = true;
  CanvasSize canvas_size;
  MappedRange scale{1, 1, 48, 1, 2.5f};
  Range amount{20, 0, 100};
  Range shadows{50, 0, 100};
  Range midtones{75, 0, 100};
  Range highlights{50, 0, 100};
  Range color{50, 0, 100};
  MappedRange resolution_factor{75, 100, 0, 0.1f, 16};  ///< Runs downwards: 100 is the sharpest.
  float cluster_size = 1.6f;
  float rotation = 1;
  bool is_colored = true;
  bool is_clustered = true;
  int resolution_type = negative;
  int type = analogue;

  /// Approximate, for finding the matching tool profile. Ignores the switches, `scale`, `cluster_size` and `rotation`.
  bool operator==(const Grain& other) const;
};

}  // namespace velantor::states
