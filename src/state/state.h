#pragma once

#include "state/bloom.h"
#include "state/expand.h"
#include "state/export.h"
#include "state/film_breath.h"
#include "state/film_compression.h"
#include "state/film_damage.h"
#include "state/film_profile.h"
#include "state/gate_weave.h"
#include "state/grain.h"
#include "state/halation.h"
#include "state/input.h"
#include "state/output.h"
#include "state/overscan.h"
#include "state/print.h"
#include "state/vignette.h"

namespace velantor {

/// Everything that decides the look of one edit. Every holder keeps a copy of its own.
///
/// A stage's record begins with two switches: `include`, which is never saved, says whether the chain builds the
/// stage's kernels at all, and `enabled` turns them on and off.
struct State {
  bool enabled = true;
  states::Input input;
  states::FilmProfile film;
  states::FilmCompression film_compression;
  states::Expand expand;
  states::Print print_options;
  states::Grain grain_options;
  states::Halation halation_options;
  states::Bloom bloom_options;
  states::Vignette vignette_options;
  states::FilmDamage film_damage;
  states::FilmBreath film_breath;
  states::Overscan overscan;
  states::GateWeave gate_weave;
  states::Output output;
  states::Export export_options;

  /// Empties the folders of the film, print and camera references, which mean something on one machine only.
  void clearProfileFolders();
};

}  // namespace velantor
