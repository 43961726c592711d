/*
 * Lays film gates over a test photograph and checks where the photograph, the film and the
 * perforations end up. The photograph from `map_of` carries its own coordinates as colours, so one
 * pixel of the result tells which place it came from. `render` builds a kernel from `state_`,
 * returns the picture and leaves the gate mask in `mask_`, which `is_open` reads. A test must
 * therefore render before it asks about openings, and the answer belongs to the latest render.
 */
#include "kernels/film/overscan_kernel.h"

#include <gmock/gmock.h>

#include <cmath>

#include "kernels/optics/vignette_kernel.h"
#include "overscan/gate_repo.h"
#include "support/gpu_test.h"

namespace velantor {
namespace {

using test::Image;
using test::Pixel;

/// Red and green give the place in the photograph, from 0 to 1, and full blue tells it from the film.
Image map_of(int width, int height) {
  // The half puts the value at the pixel's centre. Neighbouring columns differ by 1 / width in
  // red, which the distortion test uses to measure scale.
  return Image::generate(width, height, [&](int x, int y) {
    return Pixel{(x + 0.5f) / width, (y + 0.5f) / height, 1, 1};
  });
}

class Overscan : public testing::Test {
 protected:
  /// By default one pixel is eight of the gate image, whose window then runs from x = 77.5 to 436.25 and from
  /// y = 35.4 to 304.6. The holes are centred on x = 47, one of them on y = 135.
  Image render(const Image& photo = map_of(512, 340)) {
    OverscanKernel kernel(test::queue(), state_);
    const Image result = test::run_in_place(kernel, photo);
    // Without a gate there is no mask texture to download, so an empty image replaces the mask of
    // the previous render.
    mask_ = kernel.get_mask_texture() ? test::download(kernel.get_mask_texture()) : Image();
    return result;
  }

  bool is_open(int x, int y) const { return mask_.at(x, y)[0] > 0.9f; }

  State state_;
  states::Overscan& overscan_ = state_.overscan;
  Image mask_;
};

TEST_F(Overscan, ShowsThePhotographInTheWindowOfEachFrame) {
  const Image result = render();
  // The points lie a few pixels inside the window on each side, and those of the next line a few
  // pixels outside: 80 and 75 around 77.5, or 301 and 307 around 304.6.
  EXPECT_TRUE(is_open(80, 170) && is_open(433, 170) && is_open(256, 38) && is_open(256, 301));
  EXPECT_FALSE(is_open(75, 170) || is_open(438, 170) || is_open(256, 33) || is_open(256, 307));
  EXPECT_LT(result.at(72, 170)[2], 0.15f);
  EXPECT_TRUE(test::near(result.at(256, 170), {0.5f, 0.5f, 1, 1}, 0.003f));
  // The next frame lies 281.75 pixels on.
  EXPECT_TRUE(test::near(result.at(200, 327), result.at(200, 45), 0.003f));
}

TEST_F(Overscan, NeverDistortsThePhotographAndFillsTheFrameAtFullScale) {
  for (const std::size_t key : impl::gate_repo_instance().get_ids({})) {
    overscan_.id = impl::gate_repo_instance().get(key)->id;
    for (const auto& [width, height] : {std::pair{150, 100}, {100, 150}, {400, 80}}) {
      for (const int orientation : {0, 1}) {
        SCOPED_TRACE(testing::Message() << overscan_.id << " " << width << " " << orientation);
        overscan_.film_orientation = orientation;
        overscan_.scale.value = 0;
        const Image result = render(map_of(width, height));
        const int x = width / 2, y = height / 2;
        // Red rises by 1 / width per pixel of the photograph, so this is the number of photograph
        // pixels crossed in 10 output pixels. More than 10 means that it is shown reduced, and
        // equal numbers both ways mean that it is not distorted.
        const float across = (result.at(x + 5, y)[0] - result.at(x - 5, y)[0]) * width;
        const float down = (result.at(x, y + 5)[1] - result.at(x, y - 5)[1]) * height;
        EXPECT_GT(across, 10);
        EXPECT_NEAR(down / across, 1, 0.01);
        // The whole gate shows: both edges of the film, and a frame line on either side of the middle.
        EXPECT_FALSE(orientation ? is_open(x, 0) || is_open(x, height - 1) : is_open(0, y) || is_open(width - 1, y));
        // Walks from the middle along the film, in x for orientation 1 and in y for 0, until the
        // mask closes. Reaching the edge of the picture would mean that no frame line shows.
        int open = 0;
        while (open < (orientation ? x : y) && (orientation ? is_open(x + open, y) : is_open(x, y + open))) ++open;
        EXPECT_LT(open, orientation ? x : y);

        overscan_.scale.value = 100;
        render(map_of(width, height));
        // At full scale the window has to reach the picture's edges. The points keep one pixel of
        // distance from them.
        EXPECT_TRUE(is_open(1, y) && is_open(width - 2, y) && is_open(x, 1) && is_open(x, height - 2));
      }
    }
  }
}

TEST_F(Overscan, PutsTheStripsOnTheSidesOfTheFormat) {
  const auto bright_sides = [&] {
    const Image result = render();
    std::string sides;
    // Columns 45 and 466 mirror each other in a width of 512, and both pass through the strips.
    // Requiring a closed mask keeps the photograph from counting as a bright hole.
    for (const auto& [x, name] : {std::pair{45, 'L'}, {466, 'R'}}) {
      bool bright = false;
      for (int y = 0; y < result.height; ++y) bright |= !is_open(x, y) && result.at(x, y)[0] > 0.75f;
      if (bright) sides += name;
    }
    return sides;
  };
  // By default the holes are black. Turned off, they give way to the dark tone of the film, about
  // 0.08, and only the positive mode makes them bright.
  EXPECT_EQ(bright_sides(), "");
  EXPECT_EQ(render().at(47, 135)[0], 0);
  overscan_.perforation_mode = states::Overscan::perforation_off;
  EXPECT_NEAR(render().at(47, 135)[0], 0.08f, 0.03f);
  overscan_.perforation_mode = states::Overscan::perforation_positive;
  EXPECT_EQ(bright_sides(), "LR");
  overscan_.id = "film_gates_super_8mm_133";
  EXPECT_EQ(bright_sides(), "L");
  // Super 8 has a strip on one side only, so flipping shows as a change from left to right. A
  // format with two strips could not reveal it.
  overscan_.flip = true;
  EXPECT_EQ(bright_sides(), "R");
}

TEST_F(Overscan, ExposureActsOnTheFilmAloneWithTheOffsetOfTheFormat) {
  const Image normal = render();
  overscan_.exposure = -1;
  const Image darker = render();
  // One stop less halves the film at this place between two frames, while the photograph at (200,
  // 100) must stay equal to the last bit.
  EXPECT_NEAR(darker.at(256, 29)[0], normal.at(256, 29)[0] / 2, 1e-4);
  EXPECT_EQ(darker.at(200, 100), normal.at(200, 100));

  // The same gate, with an offset of one stop less.
  overscan_.exposure = 0;
  overscan_.id = "film_gates_standard_16mm_137";
  EXPECT_EQ(render().at(256, 29), darker.at(256, 29));
}

TEST_F(Overscan, LensZoomAndOffsetsMoveThePhotographAlikeAtEverySize) {
  overscan_.lens_zoom.value = 0;
  overscan_.offset_x.value = 20;
  overscan_.offset_y.value = -20;
  const Image large = render(map_of(1536, 1020)), small = render();
  // A tenth of the window and its bleed: 36.8 and 27.8 pixels.
  EXPECT_TRUE(test::near(small.at(293, 142), {0.5f, 0.5f, 1, 1}, 0.005f));
  // The photograph has moved right and up, and the part of the window it leaves is opaque black.
  EXPECT_TRUE(test::near(small.at(100, 280), {0, 0, 0, 1}, 0));
  // The large render is three times the size. Pixel centres correspond, not indices: 350.5 times 3
  // is 1051.5, hence column 1051, and row 100 becomes 301.
  EXPECT_TRUE(test::near(small.at(350, 100), large.at(1051, 301), 0.002f));
}

TEST_F(Overscan, DefocusSoftensTheEdgeOfTheGate) {
  const auto soft_pixels = [&] {
    render();
    int count = 0;
    // Counts mask values between 0.1 and 0.9 on one row. The columns up to 199 take in just the
    // left edge of the window.
    for (int x = 0; x < 200; ++x) count += std::abs(mask_.at(x, 170)[0] - 0.5f) < 0.4f;
    return count;
  };
  EXPECT_LE(soft_pixels(), 2);
  overscan_.gate_defocus.value = 100;
  EXPECT_GE(soft_pixels(), 5);
}

TEST_F(Overscan, AMovingGateKeepsItsVariantUntilTheSettingsChange) {
  bool moved = false;
  // A moving gate may happen to pick the same variant as the static one. Each pass changes the
  // offset, which allows a new choice, and the loop ends at the first that differs.
  for (int i = 0; i < 12 && !moved; ++i) {
    SCOPED_TRACE(i);
    overscan_.offset_y.value = static_cast<float>(i);
    overscan_.static_gate = true;
    const Image first = render();
    EXPECT_TRUE(test::near(render(), first, 0));

    overscan_.static_gate = false;
    const Image moving = render();
    for (int again = 0; again < 3; ++again) EXPECT_TRUE(test::near(render(), moving, 0));
    // Other looks in between, such as those of the thumbnails, leave the choice alone.
    overscan_.offset_x.value = 50;
    render();
    overscan_.offset_x.value = 0;
    EXPECT_TRUE(test::near(render(), moving, 0));
    moved = !test::near(moving, first, 0);
  }
  EXPECT_TRUE(moved);
}

TEST_F(Overscan, TheVignetteShadesTheFilmWhetherOrNotItIsOn) {
  overscan_.exposure = -1;  // Lit so that no colour of the film reaches its opacity.
  auto& vignette = state_.vignette_options;
  // At opacity 0 the vignette has no effect, so `plain` holds the film and photograph unshaded.
  vignette.opacity.value = 0;
  const Image plain = render();
  vignette.opacity.value = 100;
  vignette.exposure.value = -1;
  vignette.gradient[0].value = 20;
  vignette.gradient[1].value = 30;
  vignette.position.coord = {0.2f, -0.1f};
  VignetteKernel reference(test::queue(), state_);
  // The vignette kernel alone on a grey of 0.5 gives the shading of each place. Dividing its
  // result by 0.5 yields the factor expected on the film.
  const Image shade = test::run(reference, Image(512, 340, {0.5f, 0.5f, 0.5f, 1}));

  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    vignette.enabled = enabled;
    const Image result = render();
    int film = 0;
    for (int y = 0; y < result.height; ++y) {
      for (int x = 0; x < result.width; ++x) {
        // Only pure film is compared. Where the mask is partly open, film and photograph mix and a
        // single factor would not describe the pixel.
        if (mask_.at(x, y)[0] != 0) continue;
        ++film;
        const float factor = shade.at(x, y)[0] / 0.5f;
        const Pixel& expected = plain.at(x, y);
        ASSERT_TRUE(test::near(result.at(x, y),
                               {expected[0] * factor, expected[1] * factor, expected[2] * factor, expected[3]}, 2e-3f))
            << x << ", " << y;
      }
    }
    // Makes sure that the loop compared enough: more than 43520 of the 174080 pixels must be film.
    EXPECT_GT(film, result.width * result.height / 4);
    // The photograph is shaded only when the vignette is on.
    EXPECT_EQ(result.at(90, 60) == plain.at(90, 60), !enabled);
  }
}

TEST_F(Overscan, WithoutAGateOnlyTheVignetteRemains) {
  state_.vignette_options.enabled = true;
  const Image photo = Image::noise();
  VignetteKernel vignette(test::queue(), state_);
  const Image expected = test::run(vignette, photo);
  overscan_.perforation_mode = states::Overscan::perforation_off;
  // An unknown format, an unknown shape and the empty shape must each behave as no gate, leaving
  // what the vignette kernel gives on its own.
  for (const auto& [format, shape] : {std::pair{"unknown", "film_gate_neat_normal"},
                                      {states::default_film_gate_id, "unknown"},
                                      {states::default_film_gate_id, "film_gate_empty"}}) {
    overscan_.id = format;
    overscan_.gate_shape_id = shape;
    EXPECT_TRUE(test::near(render(photo), expected, 1e-4f)) << format << " " << shape;
  }
}

TEST_F(Overscan, TellsItsListenersInOrderOfEachNewMask) {
  OverscanKernel kernel(test::queue(), state_);
  std::string calls;
  // The name is captured by value because the loop variable is gone when the kernel calls back.
  // Each listener looks up the mask itself, so the string also shows that the new mask is in place
  // before the call.
  for (const char* name : {"a", "b"}) kernel.add_item([&, name] { calls += kernel.get_mask_texture() ? name : "-"; });
  test::run(kernel, Image::noise());
  overscan_.id = "unknown";
  kernel.set_options(state_);
  test::run(kernel, Image::noise());
  // The first run reports a mask to a and then b. The unknown format takes it away, and both are
  // told again.
  EXPECT_EQ(calls, "ab--");
}

TEST_F(Overscan, HoldsWildValuesToTheirSliders) {
  const auto render_at = [&](float high, float low) {
    overscan_.scale.value = overscan_.gate_defocus.value = overscan_.offset_x.value = high;
    overscan_.lens_zoom.value = low;
    return render();
  };
  // Scale, defocus and offset must stop at 100 and the lens zoom at 0, with a result identical to
  // that of the limits themselves.
  EXPECT_TRUE(test::near(render_at(1e30f, -1e30f), render_at(100, 0), 0));

  overscan_.exposure = 1e30f;
  for (const Image& photo : {Image(1, 1), Image(1, 50), Image(3000, 1)}) {
    // Checks every channel, alpha included, on pictures down to a single pixel. A NaN would fail
    // as well, since it is not less than anything.
    for (const Pixel& pixel : render(photo).pixels) ASSERT_THAT(pixel, testing::Each(testing::Le(1.001f)));
  }
}

}  // namespace
}  // namespace velantor
