/*
 * Supplies the choices for the expand mode, the perforation and the film orientation. An entry
 * added, removed or moved in a list of values needs the same change in its list of names, or the
 * names shift to other values.
 */
#pragma once

#include <string>
#include <vector>

#include "state/expand.h"
#include "state/overscan.h"

// The values that a combo box offers and their names, paired by position.
namespace velantor {

inline const std::vector<int> expand_color_modes{states::Expand::normal, states::Expand::luma};
inline const std::vector<std::string> expand_color_mode_names{"Normal", "Luma"};

// The values come from the enumerators, so a pair of lists can be reordered without changing what
// a choice means.
inline const std::vector<int> perforation_modes{
    states::Overscan::perforation_negative, states::Overscan::perforation_positive, states::Overscan::perforation_off};
inline const std::vector<std::string> perforation_mode_names{"Negative", "Positive", "OFF"};

inline const std::vector<int> film_orientations{states::Overscan::vertical, states::Overscan::horizontal};
inline const std::vector<std::string> film_orientation_names{"Vertical", "Horizontal"};

}  // namespace velantor
