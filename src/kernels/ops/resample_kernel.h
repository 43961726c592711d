#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// Scales the source to the size of the destination. Even at equal sizes it filters, and shifts by a tenth of a texel.
class ResampleKernel : public Kernel {
 public:
  explicit ResampleKernel(const void* command_queue, Texture source = {}, Texture destination = {},
                          VLTR_InterpolationMode interpolation = VLTR_Bilinear,
                          bool wait_until_completed = default_wait_until_completed, std::string library_path = {});
};

}  // namespace velantor
