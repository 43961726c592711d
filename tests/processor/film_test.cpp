/*
 * Checks which GPU stages an edit switches on, in what order they run, and what the finished chain
 * does to a picture. The chain tests compare lists of kernel names and render nothing, so they
 * show a reordered or needless stage directly. The render tests upload a picture, run the whole
 * film and download the result to compare its numbers. Most edits start from no_look(), so that a
 * stage in the list comes from the change the test made; full_look() is the opposite end, for
 * order and for stress.
 */
#include "processor/film.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/edits.h"
#include "support/gpu_test.h"
#include "support/kernels/profile_fixture.h"

namespace velantor::test {
namespace {

using Stages = std::vector<std::string>;

/// Every stage switched on, and away from the settings at which it is skipped.
State full_look() {
  State state = no_look();
  state.input.camera.exposure.compensation = 0.5f;
  state.input.wb.tint.value = 10;
  state.input.developer.enabled = state.input.ca_reduction.enabled = state.film_compression.enabled = true;
  state.halation_options.enabled = state.bloom_options.enabled = state.vignette_options.enabled = true;
  state.grain_options.enabled = state.film_damage.enabled = state.film.enabled = state.expand.enabled = true;
  state.grain_options.canvas_size = {64, 48};
  state.expand.blacks.value = 2;
  state.output.opacity.value = 90;

  auto& print = state.print_options;
  print.enabled = print.cineon_print_space = print.color_head.enabled = true;
  print.exposure = 0.2f;
  print.saturation.value = 90;
  // Film and print share one installed profile, which is why the film profile kernel appears twice
  // in the expected order: once for the film and once for the print.
  state.film.profile = print.print_media.profile = install_profile("stock", 3);
  return state;
}

// Builds a chain, updates it with the same state and returns the names of the stages left active.
// Base and Post both fit, as each takes a queue and a state and offers update() and
// active_stages().
template <class Chain>
Stages stages_of(const State& state) {
  Chain chain(queue(), state);
  chain.update(state);
  return chain.active_stages();
}

// The result texture takes the size of the picture, and a new Film is built for each call, so
// nothing carries over from one render to the next.
Image render(const State& state, const Image& picture) {
  const Texture result = blank(picture.width, picture.height);
  processor::Film(queue(), state).process(upload(picture), result, true);
  return download(result);
}

// The opacity of 90 in full_look() adds no stage here, because the output blend belongs to the
// Post chain. A new stage must be added to this list at its exact place.
TEST(BaseChain, RunsItsStagesInOrder) {
  EXPECT_EQ(stages_of<processor::Base>(full_look()),
            (Stages{"kernel_velantor_source_boost", "kernel_ca_reduction", "kernel_white_balance",
                    "kernel_velantor_film_compression", "kernel_halation_bloom_mixer", "kernel_vignette",
                    "kernel_film_grain_resampler", "kernel_film_print", "kernel_velantor_clut_normalize",
                    "kernel_velantor_film_profile", "kernel_velantor_film_profile", "kernel_stream_transform_ext",
                    "kernel_film_expand", "kernel_color_head", "kernel_velantor_pass", "kernel_film_saturation"}));
}

TEST(BaseChain, RunsOnlyWhatTheEditNeeds) {
  const auto stock = install_profile("stock", 3);
  const std::string normalize = "kernel_velantor_clut_normalize", profile = "kernel_velantor_film_profile";
  struct Case {
    const char* name;
    std::function<void(State&)> edit;
    Stages expected;
  };
  // Each case names the one change it makes and the complete list it should cause, so an extra
  // stage fails as surely as a lost one. Film and print together need one normalize stage but two
  // profile stages. An effect that is enabled but not included adds nothing, and with the gate on,
  // the vignette has no stage of its own.
  const Case cases[] = {
      {"nothing", [](State&) {}, {}},
      {"film and print at neutral",
       [](State& s) { s.film.enabled = s.print_options.enabled = true; },
       {normalize, profile, profile}},
      {"print without a file",
       [](State& s) { s.print_options.enabled = true, s.print_options.print_media.profile.is_exist = false; },
       {normalize}},
      {"film that is not normalised",
       [](State& s) { s.film.enabled = true, s.film.profile.normalize = false; },
       {profile}},
      {"linear print always normalises a film",
       [](State& s) {
         // The case before shows that this film alone skips the normalize stage; only the linear
         // print medium brings it back.
         s.film.enabled = true, s.film.profile.normalize = false, s.print_options.print_media.profile.id = "linear";
       },
       {normalize, profile}},
      {"log space without print", [](State& s) { s.print_options.cineon_print_space = true; }, {}},
      {"camera in its own space",
       [](State& s) { s.input.space.type = VLTR_Camera; },
       {"kernel_velantor_camera_profile"}},
      {"stage not included", [](State& s) { s.film.enabled = true, s.film.include = false; }, {}},
      {"halation without the mixer",
       [](State& s) { s.halation_options.enabled = true, s.bloom_options.include = false; },
       {"kernel_halation_layer"}},
      {"the gate draws the vignette",
       [](State& s) { s.vignette_options.enabled = s.overscan.enabled = true; },
       {"kernel_overscan"}},
      {"scan grain", [](State& s) { s.grain_options.enabled = true, s.grain_options.type = 1; }, {"kernel_scan_grain"}},
      {"unknown grain", [](State& s) { s.grain_options.enabled = true, s.grain_options.type = 2; }, {}},
      {"neutral saturation clamps after a glow",
       [](State& s) { s.bloom_options.enabled = s.film_breath.enabled = true; },
       {"kernel_halation_bloom_mixer", "kernel_color_head", "kernel_film_saturation"}},
  };
  for (const Case& c : cases) {
    State state = no_look();
    // All three profiles are installed before the edit runs, so a case can take one away or change
    // a flag without setting up files itself.
    state.film.profile = state.print_options.print_media.profile = state.input.camera.profile = stock;
    c.edit(state);
    EXPECT_EQ(stages_of<processor::Base>(state), c.expected) << c.name;
  }
}

TEST(BaseChain, HandsTheGateMaskToTheColorHead) {
  State state = no_look();
  state.overscan.enabled = true;
  const Image picture(120, 90, {0.5f, 0.5f, 0.5f, 1});
  const Image plain = render(state, picture);
  // The picture is an even 0.5, so a blue value below 0.2 at the left edge proves that the gate
  // covers this pixel. Without that the comparison at the edge below would show nothing.
  ASSERT_LT(plain.at(0, 45)[2], 0.2f) << "the edge shows film";

  state.print_options.color_head.enabled = true;
  state.print_options.color_head.yellow.value = 50;
  const Image filtered = render(state, picture);
  // The yellow filter must raise blue by more than 0.1 in the middle of the picture, yet leave the
  // covered edge within 0.002 of its earlier value. That holds only if the color head knows where
  // the gate is.
  EXPECT_GT(filtered.at(60, 45)[2], plain.at(60, 45)[2] + 0.1f);
  EXPECT_NEAR(filtered.at(0, 45)[2], plain.at(0, 45)[2], 0.002f);
}

TEST(PostChain, ConvertsToTheWorkingSpaceOnlyForAnOverlay) {
  State state = no_look();
  // The input space needs a real conversion, yet with no overlay on, the chain stays empty.
  state.input.space.transform_func = {.is_identity = false};
  EXPECT_EQ(stages_of<processor::Post>(state), Stages{});

  state.output.opacity.value = 50;
  state.gate_weave.include = state.gate_weave.enabled = true;
  // With overlays on, the transform kernel runs twice, once on each side of them, so that the
  // overlays are drawn in the working space and the picture is then taken out of it again. Blend
  // and gate weave come before the first conversion.
  state.output.false_colors.enabled = state.output.clipping_colors.enabled = true;
  EXPECT_EQ(stages_of<processor::Post>(state),
            (Stages{"kernel_velantor_output_blend", "kernel_gate_weave", "kernel_stream_transform_ext",
                    "kernel_overlay_image", "kernel_clipping_colors", "kernel_stream_transform_ext"}));
}

TEST(Film, FollowsALaterEdit) {
  const Image picture(3, 2, {0.25f, 0.25f, 0.25f, 1});
  const Texture result = blank(3, 2);
  State state = no_look();
  // The film gets its picture and result here, so the later process() needs no arguments and shows
  // that update() alone brings in the new settings.
  processor::Film film(queue(), state, upload(picture), result);

  state.input.camera.exposure.compensation = 1;
  state.output.opacity.value = 50;
  film.update(state);
  film.process();
  // One stop doubles 0.25 to 0.5, and an opacity of 50 mixes that evenly with the original: (0.25
  // + 0.5) / 2 = 0.375.
  EXPECT_TRUE(near(download(result), Image(3, 2, {0.375f, 0.375f, 0.375f, 1}), 1e-5f));
}

TEST(Film, TheFullLookWorksOnTheSmallestPictures) {
  State state = full_look();
  for (const bool gate : {false, true}) {
    state.overscan.enabled = gate;
    // A side of one or two pixels leaves almost no neighbours for blurs, grain and resampling to
    // read or scale down to.
    for (const auto& [width, height] : {std::pair(1, 1), {40, 1}, {2, 33}}) {
      const Image result = render(state, Image::noise(width, height));
      // Noise has no known result, so this checks the range and not the look: 0.5 with a tolerance
      // of 0.51 accepts colors from -0.01 to 1.01.
      EXPECT_TRUE(near(result, Image(width, height, {0.5f, 0.5f, 0.5f, 1}), 0.51f)) << width << " x " << height;
    }
  }
}

TEST(Film, NoNumberInAPresetStopsARender) {
  const State sane = full_look();
  // The values cover what breaks sizes and divisions: not a number, huge in both directions,
  // almost zero, zero, and large but still plausible to an integer conversion.
  for (const float wild : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, 1e-30f, 0.0f, 1e6f}) {
    // A fresh copy for each value; the pointers below lead into this copy and must not outlive it.
    State s = sane;
    auto& grain = s.grain_options;
    auto& glow = s.bloom_options;
    auto& gate = s.overscan;
    auto& dust = s.film_damage.damage_types.front();
    // All the numbers turn wild at the same time, so a failure names the value but not the field.
    // To find the field, shorten this list.
    for (float* number : {&s.input.ca_reduction.basic_size,
                          &s.input.ca_reduction.details.value,
                          &s.halation_options.basic_size,
                          &s.halation_options.local_diffusion.value,
                          &s.halation_options.global_diffusion.value,
                          &glow.basic_size,
                          &glow.edges_mask.edge_radius,
                          &glow.edges_mask.edge_width,
                          &glow.edges_mask.details_radius.value,
                          &glow.bloom.diffusion_amount.value,
                          &glow.bloom.inverse_mask.edge_radius,
                          &grain.canvas_size.width,
                          &grain.scale.value,
                          &grain.amount.value,
                          &grain.resolution_factor.value,
                          &grain.cluster_size,
                          &s.vignette_options.exposure.value,
                          &s.print_options.exposure,
                          &s.print_options.print_density,
                          &s.film.iso_index,
                          &gate.scale.value,
                          &gate.gate_defocus.value,
                          &gate.lens_zoom.value,
                          &gate.offset_x.value,
                          &dust.amount.value,
                          &dust.scale.value,
                          &s.film_damage.total_amount.value}) {
      *number = wild;
    }
    // Each value is rendered twice: analogue grain with the gate off, then noise grain with the
    // gate on. Only an exception fails the test, as such settings have no meaningful picture.
    for (const int type : {states::Grain::analogue, states::Grain::noise}) {
      grain.type = type;
      gate.enabled = type == states::Grain::noise;
      EXPECT_NO_THROW(render(s, Image::noise(48, 40))) << wild;
    }
  }
}

}  // namespace
}  // namespace velantor::test
