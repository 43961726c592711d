#pragma once

#include "state/state.h"

namespace velantor::test {

/// A new edit with its film and print switched off.
inline State no_look() {
  State state;
  state.input.enabled = true;
  state.input.space = StreamSpace::by_pass();
  state.film.enabled = state.print_options.enabled = state.expand.enabled = state.grain_options.enabled = false;
  return state;
}

}  // namespace velantor::test
