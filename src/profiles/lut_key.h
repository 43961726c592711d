#pragma once

#include <cstdint>
#include <vector>

namespace velantor {

using LutKey = std::vector<std::uint8_t>;

/// The 32 bytes under which the LUTs of the library are sealed: a digest of the environment variable VELANTOR_LUT_KEY,
/// or of the bundled library's default when that is not set.
LutKey lut_key();

}  // namespace velantor
