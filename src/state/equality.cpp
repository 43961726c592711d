// The approximate equalities of the records. They are lopsided: the tolerance comes from the left operand. It is
// infinite for a range whose `max` is 0, and nothing equals a NaN.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/search.h"
#include "state/state.h"

namespace velantor::states {
namespace {

// The comparison is strict, so a tolerance of 0 would reject even equal values. From 1 upwards,
// neighbouring floats lie at least the default tolerance apart, so there the default amounts to
// exact equality.
bool within(float a, float b, float tolerance = std::numeric_limits<float>::epsilon()) {
  return std::abs(a - b) < tolerance;
}

// `step` is the size of one step of the range, and values less than half of it apart count as
// equal. The bounds are held to the same tolerance as the value.
template <class AnyRange>
bool within_half_of(float step, const AnyRange& a, const AnyRange& b) {
  const float tolerance = std::abs(step * 0.5f);
  return within(a.value, b.value, tolerance) && within(a.max, b.max, tolerance) && within(a.min, b.min, tolerance);
}

/// Whether `a` and `b` are equal in each of the members.
template <class Record, class... Members>
bool equal_in(const Record& a, const Record& b, Members... members) {
  // Uses each member's own equality: ranges compare approximately, while plain numbers, flags and
  // ids must match exactly. Stops at the first difference.
  return ((a.*members == b.*members) && ...);
}

bool equal(const EdgesMask& a, const EdgesMask& b) {
  return within(a.edge_radius, b.edge_radius) && within(a.edge_width, b.edge_width) &&
         within(a.edge_strength, b.edge_strength) && a.details_radius == b.details_radius;
}

bool equal(const BloomEmitter& a, const BloomEmitter& b) {
  return within(a.thresholds.upper_value, b.thresholds.upper_value) && within(a.thresholds.min, b.thresholds.min) &&
         within(a.thresholds.max, b.thresholds.max) && a.diffusion_amount == b.diffusion_amount &&
         a.brightness_amplify == b.brightness_amplify && within(a.inverse_mask.edge_radius, b.inverse_mask.edge_radius);
}

}  // namespace

bool Range::operator==(const Range& other) const { return within_half_of(1 / max, *this, other); }

bool MappedRange::operator==(const MappedRange& other) const { return within_half_of(mapped_max / max, *this, other); }

bool Grain::operator==(const Grain& other) const {
  return equal_in(*this, other, &Grain::canvas_size, &Grain::amount, &Grain::shadows, &Grain::midtones,
                  &Grain::highlights, &Grain::color, &Grain::resolution_factor, &Grain::is_colored,
                  &Grain::is_clustered, &Grain::resolution_type, &Grain::type);
}

bool Bloom::operator==(const Bloom& other) const {
  return within(basic_size, other.basic_size) && equal(edges_mask, other.edges_mask) && equal(bloom, other.bloom) &&
         equal_in(*this, other, &Bloom::lights_mask_level, &Bloom::falloff, &Bloom::saturation, &Bloom::impact);
}

// The defaulted equality of `exposure` calls that of its three ranges, so the tolerance reaches
// into it too. `basic_size` must match exactly.
bool Halation::operator==(const Halation& other) const {
  return equal_in(*this, other, &Halation::basic_size, &Halation::exposure, &Halation::local_diffusion, &Halation::hue,
                  &Halation::power, &Halation::smoothness, &Halation::blue_compensation, &Halation::global_diffusion,
                  &Halation::opacity);
}

bool PatchState::operator==(const PatchState& other) const {
  return equal_in(*this, other, &PatchState::id, &PatchState::amount, &PatchState::negative_balance,
                  &PatchState::size_balance, &PatchState::opacity, &PatchState::scale, &PatchState::chromaticity);
}

bool FilmDamage::operator==(const FilmDamage& other) const {
  // Looks types up by id, so their order does not matter. A record with the types A and B differs
  // from one with A alone, yet the latter may equal the former, and an empty list matches any
  // other.
  const auto has_match = [&](const PatchState& type) {
    const PatchState* found = find_by(other.damage_types, type.id, &PatchState::id);
    return found && type == *found;
  };
  // A `std::mutex` must not be locked twice by one thread, so nothing from here on may call a
  // member that locks this record, such as `damageTypeCount`.
  const std::lock_guard lock(mutex_);
  return equal_in(*this, other, &FilmDamage::period, &FilmDamage::length, &FilmDamage::period_jitter,
                  &FilmDamage::opacity, &FilmDamage::chromaticity, &FilmDamage::total_amount) &&
         std::ranges::all_of(damage_types, has_match);
}

bool Overscan::operator==(const Overscan& other) const {
  constexpr float slider_tolerance = 1e-5f;
  constexpr float exposure_tolerance = 0.001f;
  for (const auto slider :
       {&Overscan::scale, &Overscan::lens_zoom, &Overscan::offset_x, &Overscan::offset_y, &Overscan::gate_defocus}) {
    // Compares the bare values, because the ranges' own equality would accept a move of up to half
    // a step, and the gate would not be drawn again for it.
    if (!within((this->*slider).value, (other.*slider).value, slider_tolerance)) return false;
  }
  // A change of 0.0005 stops passes as equal, one of 0.002 does not.
  return within(exposure, other.exposure, exposure_tolerance) &&
         equal_in(*this, other, &Overscan::id, &Overscan::gate_shape_id, &Overscan::static_gate,
                  &Overscan::perforation_mode, &Overscan::film_orientation, &Overscan::flip);
}

}  // namespace velantor::states
