/*
 * Builds the expected preset document as JSON and passes documents and presets through the real
 * reader and writer. Small helpers make the shapes that recur, reference_state() joins them into
 * the sections of the state, and reference_document() wraps the state in a preset. The JSON type
 * keeps keys in the order of insertion, so the order of the lines here is part of the expected
 * text. Tests can take the document, erase or change a key and read the result back.
 */
#include "support/state_documents.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "support/sandbox.h"

namespace velantor::test {
namespace {

// The parameters are floats, so whole numbers are written with a decimal point: range(20) gives a
// value of 20.0, a min of 0.0 and a max of 100.0. Bounds are stored as given, without sorting.
Json range(float value, float min = 0, float max = 100) { return {{"value", value}, {"min", min}, {"max", max}}; }

// Puts the version before the other keys. cereal writes a version only with the first object of a
// type in an archive, so later objects of the same type are built without this helper. Moving a
// section ahead of another can therefore move the version as well.
Json versioned(int version, const Json& keys) {
  Json object{{version_key, version}};
  object.update(keys);
  return object;
}

Json lut_reference() {
  // Both large hashes exceed the signed 64-bit range, so they have to be unsigned to come out as
  // positive numbers in the JSON.
  constexpr std::uint64_t hash_of_nothing = 14695981039346656037u;
  // The three paths share one hash, while id_hash is the largest 64-bit value, although id is
  // empty too.
  return {{"id", ""},
          {"is_exist", false},
          {"normalize", true},
          {"id_hash", 18446744073709551615u},
          {"local_path", ""},
          {"cache_dir_path", ""},
          {"storage_dir_path", ""},
          {"path_hash", hash_of_nothing},
          {"cache_dir_hash", hash_of_nothing},
          {"storage_dir_hash", hash_of_nothing}};
}

// Serves both the film section and print_media within print_options, which differ in
// compression_enabled and in that only the first carries a version.
Json film(bool compression) {
  return {{"enabled", true},
          {"iso_index", 0.f},
          {"compression_impact", range(100)},
          {"compression_enabled", compression},
          {"profile", lut_reference()},
          {"compensate_paper", false}};
}

Json mask_view() { return {{"mode", false}, {"level", 1.f}}; }
Json curve(float impact) { return {{"impact", range(impact)}}; }

// The parameters are what differs between the kinds of damage; the other values are common to all
// three. Only amount has a range other than 0 to 100: an amount of 4 is stored with a max of 128.
Json damage_type(const char* id, const char* name, float amount, float scale, float size_balance) {
  return {{"enabled", true},
          {"id", id},
          {"name", name},
          {"amount", range(amount, 0, 128)},
          {"opacity", range(100)},
          {"scale", range(scale)},
          {"size_balance", range(size_balance)},
          {"negative_balance", range(0)},
          {"chromaticity", range(100)}};
}

// clang-format off
Json reference_state() {
  // Two symmetric ranges around zero that many of the sections below share.
  const Json half = range(0, -50, 50);
  const Json full = range(0, -100, 100);
  Json state = versioned(7, {{"enabled", true}});
  // A dot in a key is part of its name and makes no nested object. A pointer to the first such key
  // is /preset/state/input/space.type, with a slash only between levels.
  state["input"] = versioned(8, {
      {"enabled", false}, {"space.type", 0}, {"space.id", "rec_709_g22"}, {"space.name", "Rec.709"},
      {"space.expandable", false}, {"space.transform_func.is_identity", true},
      {"space.transform_lut.is_identity", true},
      {"camera", versioned(2, {{"enabled", true}, {"profile", lut_reference()},
          {"exposure", versioned(0, {{"enabled", true}, {"compensation", 0.f}, {"min", -3.f}, {"max", 3.f},
                                     {"delim", 4.f}})}})},
      {"ca_reduction", versioned(1, {{"enabled", false}, {"basic_size", 720.f}, {"amount", range(50)},
                                     {"details", range(50)}})},
      {"wb", versioned(1, {{"temperature", full}, {"tint", full}})},
      {"precision_half", true}, {"space_active", true},
      {"developer", versioned(2, {{"enabled", false}, {"contrast", full}, {"midtone_point", half},
                                  {"color_contrast", range(100)}, {"color_boost", full}})}});
  // The first film object in the document, and so the one with the version.
  state["film"] = versioned(3, film(true));
  // blacks and whites have bounds of their own, -20 to 30 and 30 to 120, which meet at 30. The two
  // clipping values are floats widened to double, so they are stored as slightly more than 0.001.
  state["expand"] = versioned(2, {
      {"enabled", true}, {"auto_enabled", false}, {"blacks", range(0, -20, 30)}, {"whites", range(100, 30, 120)},
      {"value.mode", 0}, {"value.impact", 1.f}, {"clipping", versioned(1, {{"low", 0.001f}, {"high", 0.001f}})}});
  // print_media has no version because the film section above already carries it. blending does
  // have one, as a version of 0 is written like any other.
  state["print_options"] = versioned(5, {
      {"enabled", true}, {"print_density", 4.f}, {"exposure", 0.f}, {"tonal_contrast", half}, {"color_density", full},
      {"saturation", range(100)}, {"print_film_emulation", false}, {"print_model", 200},
      {"color_head", versioned(2, {{"enabled", false}, {"yellow", half}, {"magenta", half}, {"cyan", half},
          {"preserve_exposure", range(100)}, {"blending", versioned(0, {{"mode", 0}, {"opacity", range(100)}})},
          {"preserve_density", false}, {"colors_gang", false}})},
      {"cineon_print_space", false}, {"print_media", film(false)},
      {"toning", versioned(2, {{"enabled", false}, {"shadows", full}, {"midtones", full}, {"highlights", full}})}});
  // resolution_factor goes from 100 down to 0, unlike the other ranges. As a float widened to
  // double, cluster_size is stored as about 1.60000002.
  state["grain_options"] = versioned(5, {
      {"scale", range(1, 1, 48)}, {"enabled", true}, {"canvas_size", {{"width", 5200.f}, {"height", 3100.f}}},
      {"amount", range(20)}, {"shadows", range(50)}, {"midtones", range(75)}, {"highlights", range(50)},
      {"color", range(50)}, {"cluster_size", 1.6f}, {"rotation", 1.f}, {"is_colored", true}, {"is_clustered", true},
      {"resolution_factor", range(75, 100, 0)}, {"resolution_type", 0}, {"type", 0}});
  // thresholds is written out because its first key is upper_value, where range() would give
  // value.
  state["bloom_options"] = versioned(2, {
      {"enabled", false}, {"mask_view", mask_view()}, {"basic_size", 1080.f}, {"lights_mask_level", range(100)},
      {"edges_mask", {{"edge_radius", 5.f}, {"edge_width", 4.f}, {"edge_strength", 2.f},
                      {"details_radius", range(50)}}},
      {"bloom", {{"thresholds", {{"upper_value", 80.f}, {"min", 0.f}, {"max", 100.f}}}, {"diffusion_amount", range(70)},
                 {"brightness_amplify", range(50)}, {"inverse_mask", {{"edge_radius", 32.f}}}}},
      {"falloff", range(30)}, {"saturation", range(100)}, {"impact", range(60)}});
  state["halation_options"] = versioned(3, {
      {"enabled", false}, {"basic_size", 1080.f}, {"mask_view", mask_view()},
      {"exposure", {{"threshold", range(80)}, {"low", range(0)}, {"high", range(80)}}},
      {"local_diffusion", range(15)}, {"hue", range(50)}, {"power", range(40)}, {"blue_compensation", range(0)},
      {"global_diffusion", range(15)}, {"opacity", range(80)}, {"smoothness", range(0)}});
  // value0 and value1 are the names that cereal gives to values stored without a name.
  state["vignette_options"] = versioned(2, {
      {"enabled", false}, {"mask_view", mask_view()}, {"gradient", {{"value0", range(50)}, {"value1", range(100)}}},
      {"exposure", range(-0.25f, -2, 2)},
      {"position", {{"coord", {{"value0", 0.f}, {"value1", 0.f}}}, {"in_progress", false}}},
      {"ratio", full}, {"opacity", range(100)}});
  // The exposure curve is the first of its type and takes the version for contrast and color here
  // and for the three curves of gate_weave below.
  state["film_breath"] = versioned(2, {
      {"enabled", false}, {"period", 3}, {"length", 24}, {"exposure", versioned(0, curve(10))},
      {"contrast", curve(10)}, {"color", curve(10)}, {"impact", range(100)}});
  state["gate_weave"] = versioned(2, {
      {"enabled", false}, {"auto_zoom", true}, {"period", 3}, {"length", 24}, {"scale", 1.f}, {"translate_x", 0.f},
      {"translate_y", 0.f}, {"angle", 0.f}, {"translate_curve_x", curve(10)}, {"translate_curve_y", curve(10)},
      {"rotate", curve(5)}, {"impact", range(100)}});
  state["output"] = versioned(4, {
      {"false_colors", versioned(3, {{"enabled", false}, {"scale_enabled", true}})}, {"opacity", range(100)},
      {"space_active", true}, {"clipping_colors", versioned(1, {{"enabled", false}})}});
  // These switches are flat keys with a dot in them, so enabled.grain is not a member of an object
  // named enabled.
  state["export_options"] = versioned(4, {
      {"options.resolution", 1}, {"enabled.grain", false}, {"enabled.bloom", false}, {"enabled.halation", false},
      {"enabled.vignette", false}, {"enabled.auto_expand", false}, {"enabled.film_breath", false},
      {"enabled.gate_weave", false}, {"enabled.camera_profile", true}, {"enabled.film_damage", false},
      {"enabled.film_compression", true}, {"enabled.developer", true}, {"enabled.overscan", false}});
  state["film_compression"] = versioned(1, {
      {"enabled", false}, {"impact", range(60)}, {"white_point", range(100, 50, 120)}, {"range", range(30)},
      {"color_density", range(50)}});
  // Of the three kinds of damage only the first in the array carries a version. Reordering them
  // means moving versioned() to the new first one.
  state["film_damage"] = versioned(3, {
      {"enabled", false}, {"opacity", range(100)}, {"chromaticity", range(100)}, {"total_amount", half},
      {"period", 1}, {"length", 120}, {"period_jitter", true},
      {"damage_types", Json::array({versioned(2, damage_type("dust", "Dust", 4, 50, 50)),
                                    damage_type("hairs", "Hairs", 4, 50, 50),
                                    damage_type("scratches", "Scratches", 2, 20, 25)})},
      {"amount_jitter", true}, {"freeze", false}});
  state["overscan"] = versioned(2, {
      {"enabled", false}, {"id", "film_gates_academy_super_35mm_137"}, {"gate_shape_id", "film_gate_neat_normal"},
      {"scale", range(0)}, {"gate_defocus", range(0)}, {"exposure", 0.f}, {"static_gate", true},
      {"perforation_mode", 0}, {"flip", false}, {"lens_zoom", range(100)}, {"offset_x", full}, {"offset_y", full},
      {"film_orientation", 0}});
  return state;
}
// clang-format on

}  // namespace

// film and print have the same content, but the version appears only on film, which is written
// first.
Json reference_document() {
  const Json no_caption{{"caption", ""}};
  return {{"preset", versioned(3, {{"caption", ""},
                                   {"creator", ""},
                                   {"time", ""},
                                   {"state", reference_state()},
                                   {"image", ""},
                                   {"film", versioned(1, no_caption)},
                                   {"print", no_caption}})}};
}

std::string file_with(const std::string& text) {
  const std::string path = make_folder() + "/preset.vlpreset";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a caller opens the path. Each call has a folder of its own, so the fixed file name
  // never collides.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

Expected<std::shared_ptr<impl::PresetImpl>> read_document(const Json& document) {
  // Goes through a file on disk so that the reader is tested as a whole, parsing included.
  return impl::read_preset_file(file_with(document.dump()));
}

std::string written_text(const impl::PresetImpl& preset) {
  std::ostringstream text;
  impl::write_preset_json(text, preset);
  return text.str();
}

// For /preset/state/film/profile this removes profile from the film object. A missing parent
// throws, while a missing last key in an object is ignored. The remaining keys keep their order.
void erase(Json& document, const Pointer& key) { document.at(key.parent_pointer()).erase(key.back()); }

}  // namespace velantor::test
