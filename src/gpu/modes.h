#pragma once

namespace velantor {
#include "gpu/kernels/modes.cl"
}  // namespace velantor
