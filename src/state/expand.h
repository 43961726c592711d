#pragma once

#include "state/value_range.h"

namespace velantor::states {

/// How much is clipped at the dark and at the bright end.
struct Cut {
  float low = 0;
  float high = 0;
};

/// The black and the white point of the printed picture.
struct Expand {
  enum Mode { normal, luma };

  struct Value {
    int mode = normal;
    float impact = 1;
  };

  bool include = true;
  bool enabled = true;
  bool auto_enabled = false;
  Range blacks{0, -20, 30};
  Range whites{100, 30, 120};
  Value value;
  Cut clipping{0.001f, 0.001f};
};

}  // namespace velantor::states
