/*
 * Replaces option values that cannot be computed with, such as NaN or a range of no width, by
 * their defaults. The list functions tie options into tuples of references; `restore` applies the
 * same list to the edit and to the defaults and walks the two tuples in step. `safe_options` does
 * this group by group on its own copy of the state. Options that no list names pass unchanged, so
 * a new option needs an entry in a list.
 */
#include "kernels/safe_options.h"

#include <tuple>
#include "base/search.h"

namespace velantor {
namespace {

// Each function below lists options of one record, so that an edit can be walked beside the defaults.

constexpr auto source_options = [](auto& input) {
  // `auto&` accepts the mutable record as well as the const defaults, and the tied references let
  // `restore` write straight into the record.
  auto& developer = input.developer;
  return std::tie(input.camera.exposure.compensation, input.wb.temperature, input.wb.tint, input.ca_reduction.amount,
                  input.ca_reduction.details, developer.contrast, developer.midtone_point, developer.color_contrast,
                  developer.color_boost);
};

// Serves both the film and the print medium, which have the same record type.
constexpr auto profile_options = [](auto& film) {
  return std::tie(film.iso_index, film.opacity, film.compression_impact);
};

constexpr auto print_options = [](auto& print) {
  auto& head = print.color_head;
  return std::tie(print.exposure, print.tonal_contrast, print.color_density, print.saturation, head.yellow,
                  head.magenta, head.cyan, head.preserve_exposure, head.blending.opacity, print.toning.shadows,
                  print.toning.midtones, print.toning.highlights);
};

// Takes the whole state, as these options are spread over several of its records.
constexpr auto tone_options = [](auto& state) {
  auto& compression = state.film_compression;
  return std::tie(compression.impact, compression.white_point, compression.range, compression.color_density,
                  state.expand.blacks, state.expand.whites, state.expand.value.impact, state.output.opacity);
};

constexpr auto grain_options = [](auto& grain) {
  return std::tie(grain.scale, grain.amount, grain.shadows, grain.midtones, grain.highlights, grain.color,
                  grain.resolution_factor, grain.rotation);
};

constexpr auto halation_options = [](auto& halation) {
  return std::tie(halation.mask_view.level, halation.exposure.threshold, halation.exposure.low, halation.exposure.high,
                  halation.local_diffusion, halation.hue, halation.power, halation.smoothness,
                  halation.blue_compensation, halation.global_diffusion, halation.opacity);
};

constexpr auto bloom_options = [](auto& bloom) {
  auto& edges = bloom.edges_mask;
  auto& emitter = bloom.bloom;
  return std::tie(bloom.mask_view.level, bloom.lights_mask_level, edges.edge_radius, edges.edge_width,
                  edges.edge_strength, edges.details_radius, emitter.thresholds.upper_value, emitter.thresholds.min,
                  emitter.thresholds.max, emitter.diffusion_amount, emitter.brightness_amplify,
                  emitter.inverse_mask.edge_radius, bloom.falloff, bloom.saturation, bloom.impact);
};

constexpr auto vignette_options = [](auto& vignette) {
  return std::tie(vignette.gradient[0], vignette.gradient[1], vignette.exposure, vignette.position.coord.x,
                  vignette.position.coord.y, vignette.ratio, vignette.opacity);
};

constexpr auto gate_options = [](auto& state) {
  auto& gate = state.overscan;
  auto& weave = state.gate_weave;
  auto& damage = state.film_damage;
  return std::tie(gate.scale, gate.gate_defocus, gate.lens_zoom, gate.offset_x, gate.offset_y, gate.exposure,
                  weave.translate_x, weave.translate_y, weave.angle, damage.opacity, damage.chromaticity,
                  damage.total_amount);
};

constexpr auto patch_options = [](auto& type) {
  return std::tie(type.amount, type.negative_balance, type.size_balance, type.opacity, type.scale, type.chromaticity);
};

// Plain numbers that must be positive as well as finite: `HalationKernel::spread`, for one,
// divides by `basic_size`.
constexpr auto sizes = [](auto& state) {
  auto& grain = state.grain_options;
  return std::tie(state.input.ca_reduction.basic_size, state.halation_options.basic_size,
                  state.bloom_options.basic_size, grain.canvas_size.width, grain.canvas_size.height, grain.cluster_size,
                  state.print_options.print_density, state.gate_weave.scale);
};

bool is_usable(float value) { return std::isfinite(value); }

bool is_usable(const states::Range& range) {
  // Limits that coincide fail too: between 0 and 0, a value of 1 gives infinity and a value of 0
  // gives NaN.
  return std::isfinite((range.value - range.min) / (range.max - range.min));
}

bool is_usable(const states::MappedRange& range) {
  // The mapped result alone is not enough, since it may come out finite although the value or the
  // span is not.
  return std::isfinite(range.value) && std::isfinite(range.max - range.min) && std::isfinite(ValueRange::remap(range));
}

/// Gives each option that `list` names and that fails `test` its value in `defaults`.
template <class Record>
void restore(Record& record, const Record& defaults, auto list, auto test) {
  // Both packs come from the same `list`, so they match in length and order. A failing range is
  // replaced whole: one with a NaN value between custom limits gets the default limits too.
  const auto restore_each = [&](auto&... options) {
    std::apply([&](const auto&... fallbacks) { ((options = test(options) ? options : fallbacks), ...); },
               list(defaults));
  };
  std::apply(restore_each, list(record));
}

template <class Record>
void restore(Record& record, const Record& defaults, auto list) {
  // An overloaded name cannot be deduced as `test`, so a lambda picks the overload by the type of
  // the option.
  restore(record, defaults, list, [](const auto& option) { return is_usable(option); });
}

// Matches a type by its `id`. One that is not built in falls back to a default-constructed
// `PatchState`.
const states::PatchState& defaults_of(const states::PatchState& type) {
  static const states::PatchState unknown_type;
  const auto* known = find_by(states::built_in_damage_types(), type.id, &states::PatchState::id);
  return known ? *known : unknown_type;
}

}  // namespace

State safe_options(State state) {
  static const State defaults;
  restore(state.input, defaults.input, source_options);
  restore(state.film, defaults.film, profile_options);
  restore(state.print_options, defaults.print_options, print_options);
  // The list of print options does not cover the medium, so it is restored on its own.
  restore(state.print_options.print_media, defaults.print_options.print_media, profile_options);
  restore(state.grain_options, defaults.grain_options, grain_options);
  restore(state.halation_options, defaults.halation_options, halation_options);
  restore(state.bloom_options, defaults.bloom_options, bloom_options);
  restore(state.vignette_options, defaults.vignette_options, vignette_options);
  restore(state, defaults, tone_options);
  restore(state, defaults, gate_options);
  restore(state, defaults, sizes, [](float size) { return std::isfinite(size) && size > 0; });
  // Checks each entry against the defaults of its own type, and keeps the length and order of the
  // list.
  for (auto& type : state.film_damage.damage_types) restore(type, defaults_of(type), patch_options);
  return state;
}

}  // namespace velantor
