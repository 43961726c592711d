#pragma once

#include <vector>

#include "profiles/square_lut.h"
#include "updater/model/recipe.h"

// The render chain bends the colours on their way into a LUT and out of it. The LUTs made here undo both, so that the
// chain as a whole gives the colours of the model.
namespace velantor::updater {

/// The stock exposed two stops under, normally and two stops over.
std::vector<SquareLut> bake_film(const Recipe& recipe);

/// The print under a warm, a neutral and a cool light.
std::vector<SquareLut> bake_print(const Recipe& recipe);

}  // namespace velantor::updater
