#pragma once

namespace velantor {
namespace states {

/// The value of a slider with its bounds.
struct Range {
  float value = 0;
  float min = 0;
  float max = 0;

  /// Approximate, within 0.5 / `max` of the left operand.
  bool operator==(const Range& other) const;
};

/// The value of a slider with its bounds, and the kernel values that those bounds stand for, which are never saved.
struct MappedRange {
  float value = 0;
  float min = 0;
  float max = 0;
  float mapped_min = 0;
  float mapped_max = 0;

  /// Approximate, within 0.5 `mapped_max` / `max` of the left operand. The mapped bounds are not compared.
  bool operator==(const MappedRange& other) const;
};

/// A slider from 0 to 100.
constexpr MappedRange percent(float value, float mapped_min = 0, float mapped_max = 1) {
  return {value, 0, 100, mapped_min, mapped_max};
}

/// A slider that rests at 0, between `-reach` and `reach`.
constexpr MappedRange centered(float reach, float mapped_reach) {
  return {0, -reach, reach, -mapped_reach, mapped_reach};
}

}  // namespace states

/// Turns sliders into kernel values.
struct ValueRange {
  /// Linear and without clamping. With `invert`, `min` maps to `mapped_max`. A range of no width gives `mapped_min`.
  static constexpr float remap(const states::MappedRange& range, bool invert = false) {
    if (range.max == range.min) return range.mapped_min;
    const float distance = invert ? range.max - range.value : range.value - range.min;
    return range.mapped_min + (range.mapped_max - range.mapped_min) * distance / (range.max - range.min);
  }

  static constexpr float value(const states::Range& range) { return range.value; }
  static constexpr float value(const states::MappedRange& range) { return range.value; }
};

}  // namespace velantor
