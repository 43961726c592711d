/*
 * Reads a recipe from JSON text and checks it on the way. `parse_recipe` hands the two nested
 * objects to a reader each, and these fetch their keys through small helpers that convert, test
 * the range and, for light levels and matrices, rescale. A failed check throws, as does the JSON
 * library, and the catch at the end turns either into a failure value, so callers get a complete
 * recipe or a message.
 */
#include "updater/model/recipe.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace velantor::updater {
namespace {

using nlohmann::json;

void require(bool condition, const std::string& key, const char* demand) {
  if (!condition) throw std::invalid_argument("\"" + key + "\" " + demand);
}

/// One number stands for three equal ones.
Rgb to_rgb(const json& value, const std::string& key, float low, float high) {
  require(value.is_number() || (value.is_array() && value.size() == 3), key, "needs one number or three");
  const Rgb values = value.is_number() ? neutral(value.get<float>()) : value.get<Rgb>();
  for (const float each : values) require(each >= low && each <= high, key, "is out of range");
  return values;
}

Rgb read_rgb(const json& object, const std::string& key, float low, float high) {
  return to_rgb(object.at(key), key, low, high);
}

float read_softness(const json& object, const std::string& key) {
  // `get<float>` makes a list throw here, as softness is one number. The lower limit stays above 0
  // because the film model divides by it.
  return to_rgb(object.at(key).get<float>(), key, 0.05f, 1)[0];
}

Rgb read_light(const json& object, const std::string& key, float low_level, float high_level) {
  // Levels are sRGB steps of 0 to 255, so 255 becomes a linear 1.
  const Rgb levels = read_rgb(object, key, low_level, high_level);
  return per_channel([&](int c) { return srgb_to_linear(levels[c] / 255); });
}

/// Scales each row to a sum of 1, which keeps grey neutral. One row stands for three equal ones.
Matrix read_shares(const json& object, const std::string& key) {
  const json& rows = object.at(key);
  // Must come before `rows[0]` below, since indexing a constant array past its end is undefined.
  require(rows.is_array() && rows.size() == 3, key, "needs one row of three numbers or three rows");
  return per_channel([&](int row) {
    // A flat `[2, 1, 1]` serves all three rows, each becoming 0.5, 0.25, 0.25.
    const Rgb shares = to_rgb(rows[0].is_array() ? rows[row] : rows, key, 0, 100);
    const float sum = dot(shares, neutral(1));
    require(sum > 0, key, "has an empty row");
    return per_channel([&](int c) { return shares[c] / sum; });
  });
}

/// An image of silver has no dyes.
Matrix read_dyes(const json& object) { return object.contains("dyes") ? read_shares(object, "dyes") : identity_matrix; }

Emulsion read_emulsion(const json& object) {
  // Toe and shoulder limits keep mid grey, at 0 stops, between the two bends.
  return {.sensitivity = read_shares(object, "sensitivity"),
          .gamma = read_rgb(object, "gamma", 0.2f, 2),
          .toe = read_rgb(object, "toe", -12, -2),
          .shoulder = read_rgb(object, "shoulder", 2, 12),
          .coupling = read_rgb(object, "coupling", 0, 1),
          .push = read_rgb(object, "push", 0, 0.3f),
          .dyes = read_dyes(object)};
}

Positive read_positive(const json& object) {
  // The lowest white, 180, lies above the highest grey, 170, so the logarithm of their ratio stays
  // positive when the paper grade is chosen.
  return {.gamma = read_rgb(object, "gamma", 0.5f, 5),
          .highlight_softness = read_softness(object, "highlight_softness"),
          .shadow_softness = read_softness(object, "shadow_softness"),
          .max_density = read_rgb(object, "max_density", 1.2f, 5),
          .dyes = read_dyes(object),
          .white = read_light(object, "white", 180, 255),
          .grey = read_light(object, "grey", 70, 170),
          .fog = read_light(object, "fog", 0, 60)};
}

}  // namespace

Expected<Recipe> parse_recipe(const std::string& text) try {
  const json object = json::parse(text);
  // `at` throws on a missing key, whereas `published` may be left out.
  Recipe recipe{.caption = object.at("caption"),
                .group = object.at("group"),
                .position = object.at("position"),
                .published = object.value("published", true),
                .emulsion = read_emulsion(object.at("emulsion")),
                .positive = read_positive(object.at("positive"))};
  require(!recipe.caption.empty(), "caption", "is empty");
  return recipe;
} catch (const std::exception& exception) {
  return failure(ErrorCode::parse, exception.what());
}

}  // namespace velantor::updater
