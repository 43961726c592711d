// Preset files are exchanged between users: the keys, their order and the versions here never change. A new key goes
// at the end of its record, behind a new version.

#include "state/record_json.h"

#include <cereal/types/array.hpp>

#include "base/hash.h"
#include "base/search.h"

// These numbers are what gets written. On loading, `version` is the number in the document
// instead, so each `version >= n` test below holds when writing and skips only keys that an older
// document lacks. The members behind a skipped test keep the values they had before loading.
CEREAL_CLASS_VERSION(velantor::states::Input, 8)
CEREAL_CLASS_VERSION(velantor::states::Camera, 2)
CEREAL_CLASS_VERSION(velantor::states::WhiteBalance, 1)
CEREAL_CLASS_VERSION(velantor::states::CAReduction, 1)
CEREAL_CLASS_VERSION(velantor::states::Developer, 2)
CEREAL_CLASS_VERSION(velantor::states::FilmProfile, 3)
CEREAL_CLASS_VERSION(velantor::states::FilmCompression, 1)
CEREAL_CLASS_VERSION(velantor::states::Expand, 2)
CEREAL_CLASS_VERSION(velantor::states::Cut, 1)
CEREAL_CLASS_VERSION(velantor::states::Print, 5)
CEREAL_CLASS_VERSION(velantor::states::ColorHead, 2)
CEREAL_CLASS_VERSION(velantor::states::SplitToning, 2)
CEREAL_CLASS_VERSION(velantor::states::Vignette, 2)
CEREAL_CLASS_VERSION(velantor::states::PatchState, 2)
CEREAL_CLASS_VERSION(velantor::states::FilmBreath, 2)
CEREAL_CLASS_VERSION(velantor::states::Overscan, 2)
CEREAL_CLASS_VERSION(velantor::states::GateWeave, 2)
CEREAL_CLASS_VERSION(velantor::states::Output, 4)
CEREAL_CLASS_VERSION(velantor::states::FalseColors, 3)
CEREAL_CLASS_VERSION(velantor::states::ClippingColors, 1)
CEREAL_CLASS_VERSION(velantor::states::Export, 4)

/// The member of `record` under its own name, dots and all.
#define KEY(member) cereal::make_nvp(#member, record.member)

/// Opens the form of a record without a class version.
#define PLAIN(Record)      \
  template <class Archive> \
  void serialize(Archive& archive, Record& record)

/// Opens the form of a record with a class version, which is 0 unless one is registered.
#define VERSIONED(Record)  \
  template <class Archive> \
  void serialize(Archive& archive, Record& record, [[maybe_unused]] std::uint32_t version)

namespace velantor::math {

// Archived without names, so cereal calls the two value0 and value1, and only their order tells x
// from y.
PLAIN(float2) { archive(record.x, record.y); }

}  // namespace velantor::math

namespace velantor::states {
namespace {

template <class Archive>
constexpr bool loading = Archive::is_loading::value;

/// A key that a document may lack, in which case the member keeps its value. A value of the wrong type is an error.
template <class Archive, class T>
void optional(Archive& archive, cereal::NameValuePair<T&> key) {
  // The order of the handlers matters: RapidJSONException, thrown for a value of the wrong type,
  // derives from cereal::Exception and would otherwise be swallowed as a missing key.
  try {
    archive(key);
  } catch (const cereal::RapidJSONException&) {
    throw;
  } catch (const cereal::Exception&) {
    // The key was not found.
  }
}

/// A flag that is off unless the document holds a true boolean for it.
template <class Archive>
void off_by_default(Archive& archive, cereal::NameValuePair<bool&> key) {
  // Unlike `optional`, this also accepts a value of the wrong type, and the member's earlier value
  // does not survive: a missing key or a number in place of the boolean both give false.
  try {
    archive(key);
  } catch (const cereal::Exception&) {
    key.value = false;
  }
}

/// A range whose bounds are written, but not taken from a document.
template <class Archive>
void with_fixed_bounds(Archive& archive, cereal::NameValuePair<MappedRange&> key) {
  // The whole range passes through a copy, so the document's bounds end there. A document with
  // value 30 and bounds 0 to 50, read into a slider from 0 to 100, gives 30 in 0 to 100. The value
  // is not clamped to the kept bounds.
  MappedRange stored = key.value;
  archive(cereal::make_nvp(key.name, stored));
  if (loading<Archive>) key.value.value = stored.value;
}

/// What a document leaves out of a damage type comes from the built-in type of the same id, wherever it is listed.
void take_unsaved_members(PatchState& type) {
  // The lookup goes by id because a type may be loaded over an element that held another type. For
  // scratches with a scale of 20 the built-in mapped bounds 0 to 1 give a kernel value of 0.2; the
  // defaults of PatchState, 0 to 2, would give 0.4.
  const PatchState* found = find_by(built_in_damage_types(), type.id, &PatchState::id);
  // A type with an unknown id keeps the members it already has.
  if (!found) return;

  const PatchState& built_in = *found;
  type.base_factor = built_in.base_factor;
  type.reference_size = built_in.reference_size;
  type.variation_flags = built_in.variation_flags;
  // Only the mapped bounds are copied; value, min and max stay as the document gave them.
  for (const auto range : {&PatchState::amount, &PatchState::negative_balance, &PatchState::size_balance,
                           &PatchState::opacity, &PatchState::scale, &PatchState::chromaticity}) {
    (type.*range).mapped_min = (built_in.*range).mapped_min;
    (type.*range).mapped_max = (built_in.*range).mapped_max;
  }
}

}  // namespace

PLAIN(Range) { archive(KEY(value), KEY(min), KEY(max)); }
// The mapped bounds stay as they were in the record, so a range must be loaded over one that
// already has the right ones. A value of 50 in 0 to 100 gives 1 when loaded over `percent(50, 0,
// 2)`, but 0 when loaded over an empty MappedRange.
PLAIN(MappedRange) { archive(KEY(value), KEY(min), KEY(max)); }
PLAIN(MaskView) { archive(KEY(mode), KEY(level)); }
VERSIONED(TimeCurve) { archive(KEY(impact)); }

PLAIN(CLutFile) {
  archive(KEY(id), KEY(is_exist), KEY(normalize), KEY(id_hash));
  optional(archive, KEY(local_path));
  optional(archive, KEY(cache_dir_path));
  optional(archive, KEY(storage_dir_path));
  // The hashes are derived from the paths, so they are written for each document but not read
  // back.
  if constexpr (!loading<Archive>) {
    archive(cereal::make_nvp("path_hash", fnv1a(record.local_path)),
            cereal::make_nvp("cache_dir_hash", fnv1a(record.cache_dir_path)),
            cereal::make_nvp("storage_dir_hash", fnv1a(record.storage_dir_path)));
  }
}

VERSIONED(FilmProfile) {
  archive(KEY(enabled), KEY(iso_index), KEY(compression_impact), KEY(compression_enabled), KEY(profile));
  if (version >= 2) archive(KEY(compensate_paper));
}

VERSIONED(Camera::Exposure) { archive(KEY(enabled), KEY(compensation), KEY(min), KEY(max), KEY(delim)); }
VERSIONED(Camera) { archive(KEY(enabled), KEY(profile), KEY(exposure)); }
VERSIONED(WhiteBalance) { archive(KEY(temperature), KEY(tint)); }
VERSIONED(CAReduction) { archive(KEY(enabled), KEY(basic_size), KEY(amount), KEY(details)); }

VERSIONED(Developer) {
  // Only documents before version 2 hold this key. It is read from them to fill the member, and
  // never written, since the registered version is 2.
  if (version < 2) archive(KEY(include));
  archive(KEY(enabled), KEY(contrast), KEY(midtone_point), KEY(color_contrast), KEY(color_boost));
}

VERSIONED(Input) {
  // The dotted names are flat keys of this object, not nested objects; giving `space` a form of
  // its own would change the document.
  archive(KEY(enabled), KEY(space.type), KEY(space.id), KEY(space.name), KEY(space.expandable),
          KEY(space.transform_func.is_identity), KEY(space.transform_lut.is_identity), KEY(camera), KEY(ca_reduction));
  if (version >= 2) archive(KEY(wb));
  if (version >= 3) archive(KEY(precision_half));
  if (version >= 4) archive(KEY(space_active));
  // Versions 5 to 7 have no key of their own here, so a document of version 6 is read like one of
  // version 4.
  if (version >= 8) archive(KEY(developer));
}

VERSIONED(FilmCompression) { archive(KEY(enabled), KEY(impact), KEY(white_point), KEY(range), KEY(color_density)); }

VERSIONED(Cut) { archive(KEY(low), KEY(high)); }

VERSIONED(Expand) {
  archive(KEY(enabled), KEY(auto_enabled), KEY(blacks), KEY(whites), KEY(value.mode), KEY(value.impact), KEY(clipping));
}

VERSIONED(ColorHead::Blending) { archive(KEY(mode), KEY(opacity)); }

VERSIONED(ColorHead) {
  archive(KEY(enabled), KEY(yellow), KEY(magenta), KEY(cyan), KEY(preserve_exposure), KEY(blending),
          KEY(preserve_density), KEY(colors_gang));
}

VERSIONED(SplitToning) { archive(KEY(enabled), KEY(shadows), KEY(midtones), KEY(highlights)); }

VERSIONED(Print) {
  archive(KEY(enabled), KEY(print_density), KEY(exposure), KEY(tonal_contrast), KEY(color_density), KEY(saturation),
          KEY(print_film_emulation), KEY(print_model), KEY(color_head));
  if (version >= 2) archive(KEY(cineon_print_space));
  // Below version 3 the print keeps the media it had, including its switched-off compression if
  // the record is a new one.
  if (version >= 3) archive(KEY(print_media));
  if (version >= 4) archive(KEY(toning));
}

PLAIN(CanvasSize) { archive(KEY(width), KEY(height)); }

VERSIONED(Grain) {
  // The reset comes before any key is read, because the fixed bounds, the mapped bounds and the
  // keys missing from older versions all keep what the record holds. Without it they would come
  // from the grain edited before, not from the defaults.
  if (loading<Archive>) record = Grain();
  with_fixed_bounds(archive, KEY(scale));
  archive(KEY(enabled), KEY(canvas_size), KEY(amount), KEY(shadows), KEY(midtones), KEY(highlights), KEY(color),
          KEY(cluster_size), KEY(rotation), KEY(is_colored), KEY(is_clustered));
  if (version >= 2) {
    with_fixed_bounds(archive, KEY(resolution_factor));
    archive(KEY(resolution_type));
  }
  if (version >= 3) archive(KEY(type));
}

// Records opened with PLAIN carry no version, so a document cannot tell which of their keys it
// has.
PLAIN(EdgesMask) { archive(KEY(edge_radius), KEY(edge_width), KEY(edge_strength), KEY(details_radius)); }
PLAIN(BloomThresholds) { archive(KEY(upper_value), KEY(min), KEY(max)); }
PLAIN(BloomInverseMask) { archive(KEY(edge_radius)); }
PLAIN(BloomEmitter) { archive(KEY(thresholds), KEY(diffusion_amount), KEY(brightness_amplify), KEY(inverse_mask)); }

// Read over the record as it stands, without the reset that Grain has, so members without a key,
// such as the mapped bounds, come from the caller's record.
VERSIONED(Bloom) {
  archive(KEY(enabled), KEY(mask_view), KEY(basic_size), KEY(lights_mask_level), KEY(edges_mask), KEY(bloom),
          KEY(falloff), KEY(saturation), KEY(impact));
}

PLAIN(HalationExposure) { archive(KEY(threshold), KEY(low), KEY(high)); }

VERSIONED(Halation) {
  archive(KEY(enabled), KEY(basic_size), KEY(mask_view), KEY(exposure), KEY(local_diffusion), KEY(hue), KEY(power),
          KEY(blue_compensation), KEY(global_diffusion), KEY(opacity));
  if (version >= 2) archive(KEY(smoothness));
}

PLAIN(VignetteCenter) { archive(KEY(coord), KEY(in_progress)); }

VERSIONED(Vignette) {
  // The two gradient ranges are stored by position, the size first, so swapping them in the array
  // would swap them in saved documents.
  archive(KEY(enabled), KEY(mask_view), KEY(gradient), KEY(exposure), KEY(position), KEY(ratio), KEY(opacity));
}

VERSIONED(PatchState) {
  archive(KEY(enabled), KEY(id), KEY(name), KEY(amount), KEY(opacity), KEY(scale), KEY(size_balance),
          KEY(negative_balance), KEY(chromaticity));
  // Has to follow the keys, since the built-in type is looked up by the id just read.
  if (loading<Archive>) take_unsaved_members(record);
}

VERSIONED(FilmDamage) {
  archive(KEY(enabled), KEY(opacity), KEY(chromaticity), KEY(total_amount), KEY(period), KEY(length));
  // Stands between two archive calls because keys are written in the order of the calls.
  off_by_default(archive, KEY(period_jitter));
  archive(KEY(damage_types));
  if (version >= 2) archive(KEY(amount_jitter));
  if (version >= 3) archive(KEY(freeze));
}

VERSIONED(FilmBreath) {
  archive(KEY(enabled), KEY(period), KEY(length), KEY(exposure), KEY(contrast), KEY(color), KEY(impact));
}

VERSIONED(Overscan) {
  archive(KEY(enabled), KEY(id), KEY(gate_shape_id), KEY(scale), KEY(gate_defocus), KEY(exposure), KEY(static_gate),
          KEY(perforation_mode), KEY(flip));
  if (version >= 2) archive(KEY(lens_zoom), KEY(offset_x), KEY(offset_y), KEY(film_orientation));
}

VERSIONED(GateWeave) {
  archive(KEY(enabled), KEY(auto_zoom), KEY(period), KEY(length), KEY(scale), KEY(translate_x), KEY(translate_y),
          KEY(angle), KEY(translate_curve_x), KEY(translate_curve_y), KEY(rotate), KEY(impact));
}

VERSIONED(FalseColors) {
  archive(KEY(enabled));
  if (version >= 2) archive(KEY(scale_enabled));
}

VERSIONED(ClippingColors) { archive(KEY(enabled)); }

VERSIONED(Output) {
  archive(KEY(false_colors), KEY(opacity));
  if (version >= 2) archive(KEY(space_active));
  if (version >= 3) archive(KEY(clipping_colors));
}

VERSIONED(Export) {
  archive(KEY(options.resolution), KEY(enabled.grain), KEY(enabled.bloom), KEY(enabled.halation), KEY(enabled.vignette),
          KEY(enabled.auto_expand), KEY(enabled.film_breath), KEY(enabled.gate_weave), KEY(enabled.camera_profile));
  // Versions 1 and 2 are read alike; a document of version 3 brings these three switches but
  // leaves the one for overscan alone.
  if (version >= 3) archive(KEY(enabled.film_damage), KEY(enabled.film_compression), KEY(enabled.developer));
  if (version >= 4) archive(KEY(enabled.overscan));
}

}  // namespace velantor::states

namespace velantor {

VERSIONED(State) {
  // The order also settles where a class version stands: `film` is the first FilmProfile, so it
  // carries the version that the print media inside `print_options` relies on.
  archive(KEY(enabled), KEY(input), KEY(film), KEY(expand), KEY(print_options), KEY(grain_options), KEY(bloom_options),
          KEY(halation_options), KEY(vignette_options), KEY(film_breath), KEY(gate_weave), KEY(output),
          KEY(export_options));
  if (version >= 2) archive(KEY(film_compression));
  // Versions 3 to 5 add no key, so a document of version 5 is read like one of version 2.
  if (version >= 6) archive(KEY(film_damage));
  if (version >= 7) archive(KEY(overscan));
}

}  // namespace velantor

// The header only declares these templates, so other sources can link only against the
// instantiations made here, one for reading and one for writing. Records nested in these need no
// line of their own.
#define INSTANTIATE(space, Record)                                                          \
  template void space::serialize(cereal::JSONInputArchive&, space::Record&, std::uint32_t); \
  template void space::serialize(cereal::JSONOutputArchive&, space::Record&, std::uint32_t)

INSTANTIATE(velantor, State);
INSTANTIATE(velantor::states, Grain);
INSTANTIATE(velantor::states, Halation);
INSTANTIATE(velantor::states, Bloom);
INSTANTIATE(velantor::states, FilmDamage);
