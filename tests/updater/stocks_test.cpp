/*
 * Renders colours through the editor's chain with the installed films and prints, and holds the
 * results against the film model and against limits for a believable look. Colours travel as lists
 * of levels: grey_ramp() and photograph() make the input, render() sends it through the chain as
 * an image one pixel high, and modelled() computes the reference straight from the recipe. The
 * films and prints are taken from the stores after the library is installed, so the tests need no
 * list of names.
 */
#include <gmock/gmock.h>

#include <QColor>
#include <map>
#include <set>

#include "base/files.h"
#include "base/folders.h"
#include "processor/base.h"
#include "profiles/profile_storage.h"
#include "profiles/user.h"
#include "support/film_library.h"
#include "support/gpu_test.h"
#include "updater/model/film_model.h"

// The bundled stocks, as the editor's own chain renders them. Colours are in 8-bit levels.
namespace velantor::test {
namespace {

using platform::ProfileRecord;
using updater::Rgb;
using Colors = std::vector<Rgb>;

constexpr int mid_grey = 118;
constexpr Rgb dark_skin{115, 82, 68}, light_skin{194, 150, 130}, sky{98, 122, 157}, leaves{87, 108, 67};

// The index is the level, so ramp[mid_grey] is what became of level 118.
Colors grey_ramp() {
  Colors ramp;
  for (int level = 0; level < 256; ++level) ramp.push_back(updater::neutral(level));
  return ramp;
}

/// What photographs are mostly made of, from deep shade to full light.
Colors photograph() {
  Colors colors;
  for (const Rgb& subject : {dark_skin, light_skin, sky, leaves, Rgb{160, 160, 160}, Rgb{190, 160, 90}}) {
    // The brightest channel is 194, which stays below 253 at these lights, so no input colour
    // clips.
    for (float light = 0.2f; light < 1.3f; light += 0.1f) {
      colors.push_back(updater::per_channel([&](int c) { return subject[c] * light; }));
    }
  }
  return colors;
}

// The mean over all channels, in levels. Index 7, for example, is channel 1 of colour 2. `b` must
// be at least as long as `a`, and `a` must not be empty, or the division has no meaning.
float mean_difference(const Colors& a, const Colors& b) {
  float sum = 0;
  for (std::size_t i = 0; i < a.size() * 3; ++i) sum += std::abs(a[i / 3][i % 3] - b[i / 3][i % 3]);
  return sum / (a.size() * 3);
}

// The weights add up to 1, so a neutral colour keeps its level.
float luma(const Rgb& color) { return updater::dot({0.299f, 0.587f, 0.114f}, color); }
QColor qcolor(const Rgb& color) { return QColor::fromRgbF(color[0] / 255, color[1] / 255, color[2] / 255); }
auto between(float low, float high) { return testing::AllOf(testing::Ge(low), testing::Le(high)); }

/// What the model makes of the colours, with no LUT and no chain.
Colors modelled(const std::string& recipe_name, float stops, Colors colors) {
  const auto text = read_file(RESOURCES_DIR "/" + recipe_name + ".json");
  const updater::FilmModel model(updater::parse_recipe(text.value()).value(), stops);
  // The model works on linear light, so the sRGB curve is undone before it and applied again after
  // it.
  for (Rgb& color : colors) {
    const Rgb light = model(updater::per_channel([&](int c) { return updater::srgb_to_linear(color[c] / 255); }));
    color = updater::per_channel([&](int c) { return 255 * updater::linear_to_srgb(light[c]); });
  }
  return colors;
}

// Checks each channel from level to level: it may rise by at most 3, fall by no more than 0.02,
// and change its step by at most 1. Steps of 2 and then 2.8 pass, while 0.5 and then 2 would show
// as a kink.
void expect_smooth_and_in_order(const Colors& ramp) {
  // Ends at 254 because the body reads the next level as well.
  for (int level = 1; level < 255; ++level) {
    for (int c = 0; c < 3; ++c) {
      const float step = ramp[level][c] - ramp[level - 1][c];
      ASSERT_THAT(step, between(-0.02f, 3)) << "at " << level;
      ASSERT_NEAR(ramp[level + 1][c] - ramp[level][c], step, 1) << "at " << level;
    }
  }
  // Allows 103 to 133, so a stock may shift the mid grey but not change the exposure much.
  EXPECT_THAT(luma(ramp[mid_grey]), between(mid_grey - 15, mid_grey + 15));
  EXPECT_GT(luma(ramp[255]), 220);
}

class StocksTest : public testing::Test {
 protected:
  StocksTest() { install_film_library(); }

  static std::vector<ProfileRecord> records_of(const std::string& store) {
    std::vector<ProfileRecord> records;
    for (const auto rows = platform::ProfileStorage(store).list(); const auto& row : rows.value()) {
      // A row without a record throws and so fails the test, where the installer would skip it.
      records.push_back(row.record.value());
    }
    return records;
  }
  std::vector<ProfileRecord> films() const { return records_of(user.get_film_store_path()); }
  std::vector<ProfileRecord> prints() const { return records_of(user.get_print_store_path()); }

  // The path in a record is relative to the storage folder, so the reference needs that folder as
  // well.
  void bind(states::CLutFile& reference, const ProfileRecord& record) const {
    reference.set_profile(record);
    reference.is_exist = true;
    reference.storage_dir_path = user.get_storage_dir();
    reference.cache_dir_path = user.get_film_luts_cache_dir();
  }

  /// A new edit with that film, on the default print.
  State edit_with(const ProfileRecord& film, float iso_index = 0) const {
    State state;
    state.input.space = StreamSpace::by_pass();
    // The model knows the film only. Grain or expansion on top would make the render differ from
    // it.
    state.expand.enabled = state.grain_options.enabled = false;
    bind(state.film.profile, film);
    // The tests pass stops here and give the same number to the model, which is how the two are
    // matched.
    state.film.iso_index = iso_index;
    return state;
  }

  // Pixel x holds colour x, so the results can overwrite the input list in the same order.
  static Colors render(const State& state, Colors colors) {
    const Image input = Image::generate(colors.size(), 1, [&](int x, int) {
      return Pixel{colors[x][0] / 255, colors[x][1] / 255, colors[x][2] / 255, 1};
    });
    const Texture output = blank(input.width, 1);
    processor::Base chain(queue(), state, upload(input), output);
    chain.update(state);
    chain.process();
    const Image result = download(output);
    for (int x = 0; x < result.width; ++x)
      colors[x] = updater::per_channel([&](int c) { return result.at(x, 0)[c] * 255; });
    return colors;
  }

  const platform::User user{applicationId()};
};

TEST_F(StocksTest, CoverEveryKindOfFilmUnderCaptionsOfTheirOwn) {
  std::set<std::string> groups, captions;
  for (const ProfileRecord& film : films()) {
    groups.insert(film.group);
    // insert() reports false for a caption that is already in the set, which names the duplicate.
    EXPECT_TRUE(captions.insert(film.caption).second) << film.caption;
  }
  EXPECT_GE(captions.size(), 24u);
  EXPECT_THAT(groups, testing::UnorderedElementsAre("Color Negative", "Motion Picture", "Color Positive",
                                                    "Black & White", "Instant", "Exotic", "Cross"));
  EXPECT_GE(prints().size(), 3u);
}

TEST_F(StocksTest, TheFirstFilmIsAGentleNegativeWithRealBlacksAndWhites) {
  const ProfileRecord first = films().front();
  EXPECT_EQ(first.group, "Color Negative");
  // The lower limit demands that the film does something, the upper one that it stays gentle.
  EXPECT_THAT(mean_difference(render(edit_with(first), photograph()), photograph()), between(2, 10));
  const Colors ramp = render(edit_with(first), grey_ramp());
  EXPECT_LT(luma(ramp[0]), 10);
  EXPECT_GT(luma(ramp[255]), 250);
}

TEST_F(StocksTest, EveryFilmGivesTheColorsOfItsRecipeAtEveryExposure) {
  for (const ProfileRecord& film : films()) {
    SCOPED_TRACE(film.caption);
    std::map<float, Colors> ramps;
    for (const float stops : {-2.0f, 0.0f, 2.0f}) {
      SCOPED_TRACE(stops);
      const State edit = edit_with(film, stops);
      // The ramp is stored as it is checked, because the contrasts below need all three.
      expect_smooth_and_in_order(ramps[stops] = render(edit, grey_ramp()));
      EXPECT_LT(mean_difference(render(edit, photograph()), modelled("films/" + film.id, stops, photograph())), 0.3f);
      // The map is sorted, so begin() is the ramp at -2 stops. The first round compares it with
      // itself, and the later ones demand that exposure leaves mid grey where it was.
      EXPECT_LT(mean_difference({ramps[stops][mid_grey]}, {ramps.begin()->second[mid_grey]}), 0.5f);
    }
    // The rise from level 118 to level 170, which has to shrink as the exposure grows.
    const auto contrast = [&](float stops) { return luma(ramps[stops][170]) - luma(ramps[stops][mid_grey]); };
    EXPECT_GT(contrast(-2), contrast(0));
    EXPECT_GT(contrast(0), contrast(2));
  }
}

TEST_F(StocksTest, NoTwoFilmsLookAlike) {
  std::map<std::string, Colors> seen;
  for (const ProfileRecord& film : films()) {
    const Colors look = render(edit_with(film), photograph());
    for (const auto& [caption, other] : seen) {
      EXPECT_GE(mean_difference(look, other), 2) << film.caption << " and " << caption;
    }
    // Added after the comparisons, so a film meets only those before it and each pair is compared
    // once.
    seen[film.caption] = look;
  }
}

TEST_F(StocksTest, NegativesKeepSkinSkyAndLeavesBelievable) {
  struct Subject {
    Rgb color;
    float lowest_hue, highest_hue;
  };
  for (const ProfileRecord& film : films()) {
    if (film.group != "Color Negative" && film.group != "Motion Picture") continue;
    for (const Subject& subject :
         {Subject{dark_skin, 10, 32}, {light_skin, 10, 32}, {sky, 195, 230}, {leaves, 60, 130}}) {
      const QColor result = qcolor(render(edit_with(film), {subject.color})[0]);
      // Hues are in degrees. Qt gives -1 for a colour without a hue, so a subject that turned grey
      // fails as well.
      EXPECT_THAT(result.hsvHue(), between(subject.lowest_hue, subject.highest_hue)) << film.caption;
      // Measured against the subject's own saturation: one of 0.4 may come out between 0.22 and
      // 0.62.
      EXPECT_THAT(result.hsvSaturationF() / qcolor(subject.color).hsvSaturationF(), between(0.55f, 1.55f))
          << film.caption;
    }
  }
}

TEST_F(StocksTest, EveryPrintFollowsTheFilmUnderAWarmANeutralAndACoolLight) {
  const ProfileRecord film = films().front();
  for (const ProfileRecord& print : prints()) {
    SCOPED_TRACE(print.caption);
    State edit = edit_with(film);
    // bake_print() builds its LUTs to undo this compensation, so without the flag the print would
    // not match the model.
    edit.film.compensate_paper = true;
    bind(edit.print_options.print_media.profile, print);
    // The film's result is the print's input, as in the chain.
    const Colors expected = modelled("prints/" + print.id, 0, modelled("films/" + film.id, 0, photograph()));
    EXPECT_LT(mean_difference(render(edit, photograph()), expected), 0.5f);

    const auto warmth = [&](float target_white) {
      edit.print_options.print_media.iso_index = target_white;
      const Colors ramp = render(edit, grey_ramp());
      expect_smooth_and_in_order(ramp);
      // Red minus blue in a light grey: above zero is warm, below zero is cool.
      return ramp[230][0] - ramp[230][2];
    };
    EXPECT_GT(warmth(-2), warmth(0) + 10);
    EXPECT_LT(warmth(2), warmth(0) - 10);
  }
}

}  // namespace
}  // namespace velantor::test
