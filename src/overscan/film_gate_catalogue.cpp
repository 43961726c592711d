/*
 * Builds the list of film formats from the shared measurements. Each row of the catalogue goes
 * through one function, which turns integer pixels into the window's corners, makes one gate
 * definition for each shape and adds a negative and a positive strip. The images are reached
 * through folder names put together from the same constants, so building the catalogue also fills
 * the image tables.
 */
#include "overscan/film_gate_catalogue.h"

#include "overscan/film_formats.h"

namespace velantor {
namespace {

using namespace film_formats;

enum class Sides { left, right, both };

struct Perforation {
  const char* id;
  const char* name;
  Strip strip;
  Sides sides;
};

GateDefinition definition(const char* id, const char* name, const std::string& folder) {
  GateDefinition result;
  result.id = id;
  result.name = name;
  // Only a pointer is kept, so copies of a definition share one table, which outlives them all.
  result.images = &embedded_image_table("gates/" + folder);
  return result;
}

// With `strip_16` and "negative" the folder becomes "gates/strip_16/negative". The inner
// parentheses make a `std::string` first, since two plain C strings cannot be added.
GateDefinition strip_definition(const Perforation& perforation, const std::string& mode) {
  GateDefinition result = definition(perforation.id, perforation.name, perforation.strip.folder + ("/" + mode));
  // Each flag is ruled out only by the opposite side, so `both` sets the two of them, while `left`
  // gives true and false.
  result.left = perforation.sides != Sides::right;
  result.right = perforation.sides != Sides::left;
  return result;
}

math::float2 point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The aspect ratio is taken as given, not derived from the window. One gate can serve several
// formats: `academy` is used by a 16mm and a 35mm one, with exposure offsets 0 and 1, so a change
// to its measurements moves both.
OverscanBundleDefinition format(const char* id, const char* caption, float aspect_ratio, const Gate& gate,
                                float exposure_offset, const Perforation& perforation) {
  // The window's corners are given by position, so they must keep the order of the struct: top
  // left, bottom left, bottom right, top right.
  OverscanBundleDefinition result{.id = id,
                                  .caption = caption,
                                  .kinds = {0, 1},
                                  .aspect_ratio = aspect_ratio,
                                  .frame_size = point(gate.width, gate.height),
                                  .window = {point(gate.left, gate.top), point(gate.left, gate.bottom),
                                             point(gate.right, gate.bottom), point(gate.right, gate.top)},
                                  .negative_perforation = strip_definition(perforation, "negative"),
                                  .positive_perforation = strip_definition(perforation, "positive"),
                                  .exposure_offset = exposure_offset};
  // The index ties a shape to its parameter, so both arrays must keep one order. For `super_8`,
  // index 1 gives the folder "gates/super_8/film_gate_neat_sharp" and the parameter 25.
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    result.gates.push_back(definition(shapes[i].id, shapes[i].caption, std::string(gate.folder) + "/" + shapes[i].id));
    result.gates.back().shape_parameter = gate.shape_parameters[i];
  }
  return result;
}

}  // namespace

const std::vector<OverscanBundleDefinition>& film_gate_catalogue() {
  static const std::vector<OverscanBundleDefinition> catalogue{
      format("film_gates_super_8mm_133", "Super 8mm 1.33:1", 1.33f, super_8, 0,
             {"film_perforations_super_8mm_133", "Film Perforations Super 8mm", strip_8, Sides::left}),
      format("film_gates_standard_16mm_137", "Standard 16mm 1.37:1", 1.37f, academy, 0,
             {"film_perforations_standard_16mm_137", "Film Perforation Standard 16mm", strip_16, Sides::both}),
      format("film_gates_super_16mm_166", "Super 16mm 1.66:1", 1.66f, super_16, 0,
             {"film_perforations_standard_16mm_166", "Film Perforation Ultra 16mm", strip_16, Sides::left}),
      format("film_gates_ultra_16mm_185", "Ultra 16mm 1.85:1", 1.85f, ultra_16, 0,
             {"film_perforations_ultra_16mm_185", "Film Perforation Ultra 16mm", strip_16, Sides::right}),
      format(
          states::default_film_gate_id, "Super 35mm 1.37:1", 1.37f, academy, 1,
          {"film_perforations_academy_super_35mm_137", "Film Perforations Academy Super 35mm", strip_35, Sides::both}),
      format(
          "film_gates_widescreen_35mm_185", "Widescreen 35mm 1.85:1", 1.85f, widescreen, 1,
          {"film_perforations_widescreen_35mm_185", "Film Perforations Widescreen 35mm", strip_35_short, Sides::both}),
      format("film_gates_ultra_panavision_65mm_276", "Ultra Panavision 65mm 2.76:1", 2.76f, wide_65, 1,
             {"film_perforations_ultra_panavision_65mm_276", "Film Perforations Ultra Panavision 65mm", strip_65,
              Sides::both})};
  return catalogue;
}

}  // namespace velantor
