#pragma once

#include "base/stream_space.h"

namespace velantor {

/// The cube from the print-log encoding to display values, made on first use.
const VLTR_LutParameters& print_log_forward_lut();
/// The cube into the print-log encoding, made on first use.
const VLTR_LutParameters& print_log_inverse_lut();

/// The space "cineon_print_log", which these two cubes define.
StreamSpace print_log_space();

}  // namespace velantor
