#pragma once

#include <vector>

#include "overscan/overscan_bundle_definition.h"

namespace velantor {

/// The built-in film formats, in the order in which the user sees them.
const std::vector<OverscanBundleDefinition>& film_gate_catalogue();

}  // namespace velantor
