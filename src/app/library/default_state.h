#pragma once

#include "state/state_record.h"

/// The state of a new edit, which is also what the tools reset to. No film is chosen yet.
velantor::State makeDefaultState();

/// The default state with the first film and the default print of the library, when it has any films.
StateRecord makeDefaultStateRecord();
