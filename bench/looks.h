#pragma once

#include <vector>

#include "state/state.h"

namespace velantor::bench {

/// A change to the default edit.
using Look = void (*)(State&);

struct NamedLook {
  const char* name;
  Look look;
};

void default_look(State& state);
/// Analogue grain, halation, bloom and vignette at their defaults.
void full_look(State& state);
void analogue_grain(State& state);

/// Each effect alone, at settings that make it work.
std::vector<NamedLook> effects();

}  // namespace velantor::bench
