#pragma once

namespace velantor::states {

/// Makes a stage show its own layer in place of the picture.
struct MaskView {
  bool mode = false;
  float level = 1;
};

}  // namespace velantor::states
