/*
 * Checks the JSON form of a preset key by key: names, order, defaults, versions and error
 * messages. The tests walk all keys of the reference document with `keys_of`, alter or erase some,
 * and send the result through `read_document`, often followed by `written_text`. Because the
 * reference equals what a default preset writes, a value that the reader skips shows up as the
 * reference value after a round trip. Object versions matter throughout, as they decide which keys
 * are looked for.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <set>

#include "support/state_documents.h"

namespace velantor::test {
namespace {

using testing::HasSubstr;

const Pointer state_key("/preset/state");

std::string missing(const std::string& key) { return "JSON Parsing failed - provided NVP (" + key + ") not found"; }

/// Every key in and below `node`.
std::vector<Pointer> keys_of(const Json& node, const Pointer& at = Pointer()) {
  std::vector<Pointer> keys;
  if (!node.is_structured()) return keys;
  for (const auto& item : node.items()) {
    // Array elements have no key of their own, so their index is not listed, but the keys inside
    // them are.
    if (node.is_object()) keys.push_back(at / item.key());
    for (const Pointer& key : keys_of(item.value(), at / item.key())) keys.push_back(key);
  }
  return keys;
}

// `id_hash` is excluded because it is a required, checked value, whereas the other hashes may be
// missing.
bool is_path_hash(const Pointer& key) { return key.back().ends_with("_hash") && key.back() != "id_hash"; }

/// Gives each value below `root` that a reader takes a value of its own.
void change_values(Json& document, const Pointer& root) {
  int serial = 0;
  for (const Pointer& key : keys_of(document)) {
    const std::string path = key.to_string();
    // The reader sets these bounds of the two grain sliders itself, so changed ones would not
    // survive a round trip.
    const bool is_fixed_bound = (path.find("grain_options/scale/m") != std::string::npos ||
                                 path.find("resolution_factor/m") != std::string::npos);
    // The version is left alone as well, since another number would change which keys are read.
    if (!path.starts_with(root.to_string()) || key.back() == version_key || is_path_hash(key) ||
        key.back().ends_with("_path") || is_fixed_bound) {
      continue;
    }
    Json& value = document[key];
    // Counts up for each key, so that no two numbers or strings agree and a mix-up between two
    // fields shows.
    ++serial;
    if (value.is_boolean()) value = !value.get<bool>();
    if (value.is_number_integer()) value = 1000 + serial;
    // Computed as a float, so the value survives being stored as a float and written as a double;
    // 0.8 as a double would come back as 0.800000011920929.
    if (value.is_number_float()) value = 0.8f + serial;
    if (value.is_string()) value = "Плёнка \"" + std::to_string(serial);
  }
}

// A failed read becomes a JSON string with the message, so a comparison that fails prints the
// reason.
Json after_round_trip(const Json& document) {
  const auto preset = read_document(document);
  if (!preset) return preset.error().message();
  return Json::parse(written_text(**preset));
}

TEST(RecordJson, WritesEveryKeyInItsOrderWithItsDefault) {
  const Json written = Json::parse(written_text({}));
  // Indented text has one key per line, which makes a mismatch easy to find in the test output.
  EXPECT_EQ(written.dump(1), reference_document().dump(1));

  const auto keys = keys_of(written);
  // These totals change whenever a key or a versioned type is added, so they have to be updated
  // together with the reference document. The 31 version keys are part of the 610.
  EXPECT_EQ(keys.size(), 610u);
  EXPECT_EQ(std::ranges::count(keys, std::string(version_key), &Pointer::back), 31);
}

TEST(RecordJson, ReadsBackEveryValueWhateverTheOrderOfTheKeys) {
  Json document = reference_document();
  change_values(document, Pointer());
  // A plain `nlohmann::json` keeps its keys sorted by name, so the detour reorders the document.
  Json sorted = Json::parse(nlohmann::json(document).dump());
  sorted[state_key]["from a later version"] = {1, 2};
  // The comparison is with the unsorted document: the writer restores its own order and drops the
  // unknown key.
  EXPECT_EQ(after_round_trip(sorted).dump(1), document.dump(1));
}

TEST(RecordJson, WritesFloatsAsDoublesAndReadsBackWhatIsNotFinite) {
  impl::PresetImpl preset;
  preset.state.print_options.print_density = 0.8f;
  preset.state.print_options.exposure = std::numeric_limits<float>::quiet_NaN();
  preset.state.film.iso_index = -std::numeric_limits<float>::infinity();
  const std::string text = written_text(preset);
  EXPECT_THAT(text, testing::StartsWith("{\n    \"preset\": {\n        \"cereal_class_version\": 3,"));
  for (const char* form : {"\"print_density\": 0.800000011920929,", "\"max\": 100.0\n", ": NaN,", ": -Infinity,"}) {
    EXPECT_THAT(text, HasSubstr(form));
  }

  const State state = impl::read_preset_file(file_with(text)).value()->state;
  // NaN is unequal to itself and needs `isnan`, while infinity can be compared.
  EXPECT_TRUE(std::isnan(state.print_options.exposure));
  EXPECT_EQ(state.film.iso_index, preset.state.film.iso_index);
}

TEST(RecordJson, SkipsTheKeysThatAreNewerThanTheDocument) {
  // Ties keys to the first version of their record that has them. `record` is a path below the
  // state, and an empty one means the state itself.
  struct Gate {
    std::string record;
    int version;
    std::vector<std::string> keys;  ///< All that this version adds.
  };
  const Gate gates[] = {
      {"", 2, {"film_compression"}},
      {"", 6, {"film_damage"}},
      {"", 7, {"overscan"}},
      {"/input", 2, {"wb"}},
      {"/input", 3, {"precision_half"}},
      {"/input", 4, {"space_active"}},
      {"/input", 8, {"developer"}},
      {"/film", 2, {"compensate_paper"}},
      {"/print_options", 2, {"cineon_print_space"}},
      {"/print_options", 3, {"print_media"}},
      {"/print_options", 4, {"toning"}},
      {"/grain_options", 2, {"resolution_factor", "resolution_type"}},
      {"/grain_options", 3, {"type"}},
      {"/halation_options", 2, {"smoothness"}},
      {"/film_damage", 2, {"amount_jitter"}},
      {"/film_damage", 3, {"freeze"}},
      {"/overscan", 2, {"lens_zoom", "offset_x", "offset_y", "film_orientation"}},
      {"/output", 2, {"space_active"}},
      {"/output", 3, {"clipping_colors"}},
      {"/output/false_colors", 2, {"scale_enabled"}},
      {"/export_options", 3, {"enabled.film_damage", "enabled.film_compression", "enabled.developer"}},
      {"/export_options", 4, {"enabled.overscan"}},
  };
  for (const Gate& gate : gates) {
    for (const std::string& name : gate.keys) {
      const Pointer record = state_key / Pointer(gate.record);
      SCOPED_TRACE((record / name).to_string());
      Json document = reference_document();
      change_values(document, record / name);

      // At this version the changed value must come back. Just that key is compared, because keys
      // added by still later versions are skipped and return to their defaults.
      document[record][version_key] = gate.version;
      EXPECT_EQ(after_round_trip(document).at(record / name), document[record / name]);
      // One version lower, the key is present but ignored, so the whole output equals the
      // reference. For `wb`, version 2 returns the changed value and version 1 the default.
      document[record][version_key] = gate.version - 1;
      EXPECT_EQ(after_round_trip(document), reference_document());
      // Below its version the key may also be absent.
      erase(document, record / name);
      EXPECT_TRUE(read_document(document));
    }
  }
}

TEST(RecordJson, TheFirstObjectOfATypeGivesTheVersionOfTheLaterOnes) {
  Json document = reference_document();
  // The film and the print media are of the same type, and the film is read first. Its version 1
  // therefore also applies to the print media, whose `compensate_paper` belongs to version 2 and
  // is skipped.
  document[state_key]["film"][version_key] = 1;
  document[state_key]["print_options"]["print_media"]["compensate_paper"] = true;
  EXPECT_FALSE(read_document(document).value()->state.print_options.print_media.compensate_paper);
}

TEST(RecordJson, AnOldDeveloperHoldsItsInclude) {
  Json document = reference_document();
  Json& developer = document[state_key]["input"]["developer"];
  // Lowering the version alone makes `include` a required key, which the current form does not
  // write.
  developer[version_key] = 1;
  EXPECT_EQ(read_document(document).error().message(), missing("include"));
  developer["include"] = false;
  EXPECT_FALSE(read_document(document).value()->state.input.developer.include);
}

TEST(RecordJson, NeedsEveryKeyButAFew) {
  for (const Pointer& key : keys_of(reference_document())) {
    SCOPED_TRACE(key.to_string());
    Json document = reference_document();
    erase(document, key);
    const auto preset = read_document(document);
    // These keys may be missing; the reader then goes on without an error.
    if (is_path_hash(key) || key.back().ends_with("_path") || key.back() == "period_jitter") {
      EXPECT_TRUE(preset);
      continue;
    }
    ASSERT_FALSE(preset);
    EXPECT_EQ(preset.error().code(), 604);
    // The outer key and the two halves of a pair are found by position, so the message for them
    // need not name the key.
    const bool by_position = std::set<std::string>{"preset", "value0", "value1"}.contains(key.back());
    EXPECT_TRUE(by_position || preset.error().message() == missing(key.back())) << preset.error().message();
  }
}

TEST(RecordJson, RefusesAValueOfTheWrongType) {
  for (const Pointer& key : keys_of(reference_document())) {
    // Keys ending in `_path` are not skipped here: they may be absent, but a value of the wrong
    // type is refused.
    if (is_path_hash(key) || key.back() == "period_jitter") continue;
    for (const Json& wrong : {Json(), Json::array({1}), Json::object()}) {
      Json document = reference_document();
      document[key] = wrong;
      EXPECT_FALSE(read_document(document)) << key.to_string() << " = " << wrong;
    }
  }

  // Each value just misses the type wanted: 1 is no boolean, 0.5 no integer, and -1 is an integer
  // but not an unsigned one. The messages quote the failed check literally.
  const std::tuple<std::string, Json, std::string> messages[] = {
      {"/enabled", 1, "IsBool()"},
      {"/input/space.type", 0.5, "data_.f.flags & kIntFlag"},
      {"/film/iso_index", "1", "IsNumber()"},
      {"/overscan/id", 1, "IsString()"},
      {"/film/profile/id_hash", -1, "data_.f.flags & kUint64Flag"},
      {"/cereal_class_version", -1, "data_.f.flags & kUintFlag"},
  };
  for (const auto& [key, value, check] : messages) {
    Json document = reference_document();
    document[state_key / Pointer(key)] = value;
    EXPECT_EQ(read_document(document).error().message(), "rapidjson internal assertion failure: " + check);
  }
}

TEST(RecordJson, APeriodJitterThatCannotBeReadIsOff) {
  Json document = reference_document();
  Json& damage = document[state_key]["film_damage"];
  damage["freeze"] = true;
  damage["period_jitter"] = 1;
  const states::FilmDamage read = read_document(document).value()->state.film_damage;
  EXPECT_FALSE(read.period_jitter);
  // `freeze` shows that the rest of the record is still read after the bad value.
  EXPECT_TRUE(read.freeze);
  damage.erase("period_jitter");
  EXPECT_FALSE(read_document(document).value()->state.film_damage.period_jitter);
}

TEST(RecordJson, SliderBoundsComeFromTheDocumentButForTwoOfTheGrain) {
  Json document = reference_document();
  for (const char* key : {"/grain_options/scale", "/grain_options/resolution_factor", "/halation_options/power"}) {
    // The value 60 lies outside the given bounds and is still kept as it is. The grain sliders
    // ignore 10 and 40 in favour of 1 to 48 and 100 to 0, and the halation slider adopts them.
    document[state_key / Pointer(key)] = {{"value", 60}, {"min", 10}, {"max", 40}};
  }
  const State state = read_document(document).value()->state;
  const auto numbers = [](const states::MappedRange& r) {
    return std::vector{r.value, r.min, r.max, r.mapped_min, r.mapped_max};
  };
  EXPECT_THAT(numbers(state.grain_options.scale), testing::ElementsAre(60, 1, 48, 1, 2.5f));
  EXPECT_THAT(numbers(state.grain_options.resolution_factor), testing::ElementsAre(60, 100, 0, 0.1f, 16));
  EXPECT_THAT(numbers(state.halation_options.power), testing::ElementsAre(60, 10, 40, -0.5f, 2));
}

TEST(RecordJson, PairsAreReadByPosition) {
  Json document = reference_document();
  // The member named b stands first, so 0.25 becomes the first coordinate.
  document[state_key]["vignette_options"]["position"]["coord"] = {{"b", 0.25}, {"a", -0.5}};
  EXPECT_EQ(read_document(document).value()->state.vignette_options.position.coord, (math::float2{0.25f, -0.5f}));
}

TEST(RecordJson, ADamageTypeTakesItsUnsavedMembersByItsId) {
  Json document = reference_document();
  Json& types = document[state_key]["film_damage"]["damage_types"];
  // Makes a fourth entry, and the ids are then changed so that they no longer match the default
  // places. Members taken by index instead of by id would end up on the wrong type.
  types.push_back(types[1]);
  types[0]["id"] = "scratches";
  types[2]["id"] = "dust";
  types[3]["id"] = "stains";

  const auto read = read_document(document).value()->state.film_damage.damage_types;
  ASSERT_EQ(read.size(), 4u);
  for (const states::PatchState& type : read) {
    // Scratches have neither warp nor rotation and a mapped maximum of 1; other ids, including the
    // new "stains", get both and 2.
    const bool scratches = type.id == "scratches";
    EXPECT_EQ(type.variation_flags.warp, !scratches) << type.id;
    EXPECT_EQ(type.variation_flags.rotation, !scratches) << type.id;
    EXPECT_EQ(type.scale.mapped_max, scratches ? 1 : 2) << type.id;
  }

  // An empty list stays empty and is not filled with the default types.
  types = Json::array();
  EXPECT_EQ(read_document(document).value()->state.film_damage.damageTypeCount(), 0u);
}

}  // namespace
}  // namespace velantor::test
