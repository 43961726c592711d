/*
 * Changes an edit in place, one small function to a look, with some built on others, as toning is
 * on the colour head. `effects` pairs the looks with the names that the benchmark gives to their
 * rows. Only `print_medium` needs a manager, since its print comes from a list of profiles.
 */
#include "bench/looks.h"

#include "app/library/film_profile_manager.h"
#include "app/manager_registry.h"
#include "state/state_record.h"

namespace velantor::bench {
namespace {

void developer(State& s) {
  auto& developer = s.input.developer;
  developer.enabled = true;
  developer.contrast.value = developer.midtone_point.value = developer.color_boost.value = 20;
}

void print_medium(State& s) {
  const auto films = getManager<FilmProfileManager>();
  StateRecord record;
  record.state = s;
  // There is no break, so the last print with a local file and without `cineonPrintSpace` wins. If
  // none qualifies, the caption stays as the new record had it.
  for (const PrintProfileItem& print : films->printList()) {
    if (!print.localPath.empty() && !print.cineonPrintSpace) record.captions.print_caption = print.caption;
  }
  films->resolvePrintProfile(record);
  // The record holds its own copy of the state, so what was resolved there must be copied back.
  s = record.state;
}

void print_sliders(State& s) {
  auto& print = s.print_options;
  print.exposure = 0.3f;
  print.tonal_contrast.value = print.color_density.value = 20;
  print.saturation.value = 80;
}

void color_head(State& s) {
  auto& head = s.print_options.color_head;
  head.enabled = true;
  head.yellow.value = head.cyan.value = 10;
}

// Includes the colour head, so its row is to be compared with the `color_head` row to see what
// toning adds.
void toning(State& s) {
  color_head(s);
  auto& toning = s.print_options.toning;
  toning.enabled = true;
  toning.shadows.value = -30;
  toning.midtones.value = toning.highlights.value = 30;
}

void expand(State& s) {
  s.expand.enabled = true;
  s.expand.blacks.value = 5;
}

void positive_grain(State& s) {
  analogue_grain(s);
  s.grain_options.resolution_type = states::Grain::positive;
}

void noise_grain(State& s) {
  s.grain_options.enabled = true;
  s.grain_options.type = states::Grain::noise;
}

// Takes the limits from the sliders themselves, so it follows a change of their ranges. The plain
// `damage` row only switches the effect on.
void heaviest_damage(State& s) {
  auto& damage = s.film_damage;
  damage.enabled = true;
  damage.total_amount.value = damage.total_amount.max;
  for (auto& type : damage.damage_types) {
    for (auto* slider : {&type.amount, &type.scale, &type.size_balance}) slider->value = slider->max;
  }
}

}  // namespace

// Does nothing, but gives callers that expect a `Look` the unchanged edit as a baseline.
void default_look(State&) {}

void full_look(State& state) {
  analogue_grain(state);
  state.halation_options.enabled = state.bloom_options.enabled = state.vignette_options.enabled = true;
}

void analogue_grain(State& state) { state.grain_options.enabled = true; }

// `Look` is a plain function pointer, so the lambdas here cannot capture. The one for `gate_weave`
// assigns the whole struct, which puts the members it does not name back to their defaults.
std::vector<NamedLook> effects() {
  return {
      {"white_balance", [](State& s) { s.input.wb.temperature.value = 20; }},
      {"developer", developer},
      {"defringing", [](State& s) { s.input.ca_reduction.enabled = true; }},
      {"compression", [](State& s) { s.film_compression.enabled = true; }},
      {"halation", [](State& s) { s.halation_options.enabled = true; }},
      {"bloom", [](State& s) { s.bloom_options.enabled = true; }},
      {"vignette", [](State& s) { s.vignette_options.enabled = true; }},
      {"overscan", [](State& s) { s.overscan.enabled = true; }},
      {"analogue_grain", analogue_grain},
      {"positive_grain", positive_grain},
      {"noise_grain", noise_grain},
      {"print_medium", print_medium},
      {"print_sliders", print_sliders},
      {"expand", expand},
      {"color_head", color_head},
      {"color_head_toning", toning},
      {"damage", [](State& s) { s.film_damage.enabled = true; }},
      {"heaviest_damage", heaviest_damage},
      {"film_breath", [](State& s) { s.film_breath.enabled = true; }},
      {"gate_weave", [](State& s) { s.gate_weave = {.include = true, .enabled = true, .angle = 0.01f}; }},
      {"output_opacity", [](State& s) { s.output.opacity.value = 70; }},
      {"false_colors", [](State& s) { s.output.false_colors.enabled = true; }},
      {"clipping", [](State& s) { s.output.clipping_colors.enabled = true; }},
  };
}

}  // namespace velantor::bench
