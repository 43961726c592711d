/*
 * Runs the complete processor on real pictures and checks the colors that come out, who owns the
 * memory, and how failures are reported. A test loads a picture with initWithImage(), calls
 * process() with an edit, and reads the output as a picture, a buffer or a histogram. The
 * fixture's render() does this in one step from a neutral edit. The recording host supplies
 * folders and readiness and collects the errors and log lines the processor sends it.
 */
#include "processor/velantor_processor.h"

#include <gmock/gmock.h>

#include <QColorSpace>
#include <functional>

#include "gpu/histogram.h"
#include "support/edits.h"
#include "support/gpu_test.h"
#include "support/kernels/profile_fixture.h"
#include "support/pictures.h"
#include "support/recording_host.h"

namespace velantor::test {
namespace {

using testing::ElementsAre;
using Edit = std::function<void(State&)>;

QImage flat(QRgb color, int width = 96, int height = 96) { return flatPicture({width, height}, color); }

QRgb grey(int level) { return qRgb(level, level, level); }

// The largest difference in any one color channel; alpha is ignored.
int distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The first picture is taken by value, so it can be given the other's color space without changing
// the caller's; a different tag alone then cannot fail the comparison.
bool same_pixels(QImage a, const QImage& b) {
  a.setColorSpace(b.colorSpace());
  return a == b;
}

class VelantorProcessorTest : public testing::Test {
 protected:
  // Every call starts from no_look(), but the processor stays the same within a test, so a series
  // of renders also checks that nothing of the last picture lingers.
  QImage render(const QImage& picture, const Edit& edit) {
    State state = no_look();
    edit(state);
    EXPECT_TRUE(processor.initWithImage(picture));
    EXPECT_TRUE(processor.process(state, queue(), true)) << testing::PrintToString(host->log);
    return processor.getOutputImage();
  }

  // Must be declared before the processor, which is built from it.
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  VelantorProcessor processor{host};
};

void on_linear_print(State& state) {
  state.print_options.enabled = true;
  state.print_options.print_media.profile.id = "linear";
}

TEST_F(VelantorProcessorTest, WithEverythingOffThePixelsStayExactly) {
  // An odd width, a single pixel and a single row would show mistakes in row padding or rounding
  // that a round size hides.
  for (const QImage& picture : {noisePicture({131, 37}), noisePicture({1, 1}), noisePicture({300, 1})}) {
    EXPECT_TRUE(same_pixels(render(picture, [](State&) {}), picture));
    EXPECT_TRUE(same_pixels(render(picture, on_linear_print), picture));
  }
}

TEST_F(VelantorProcessorTest, KnownColorsComeOutOfTheWholeChain) {
  struct Case {
    const char* name;
    Edit edit;
    std::vector<std::pair<QRgb, QRgb>> colors;
  };
  // Puts an edit on top of the linear print. The edit is captured by copy, as the parameter is
  // gone by the time the case runs.
  const auto printed = [](Edit edit) { return [=](State& s) { on_linear_print(s), edit(s); }; };
  // Pairs of input and expected output. Exposure shows the scale: one stop doubles 64 to 128,
  // while 200 would become 400 and stops at 255. With clipping colors, 4 turns blue and 251 turns
  // red, but 6 stays as it is.
  const Case cases[] = {
      {"exposure",
       [](State& s) { s.input.camera.exposure.compensation = 1; },
       {{grey(64), grey(128)}, {grey(200), grey(255)}}},
      {"developer",
       [](State& s) { s.input.developer.enabled = true, s.input.developer.contrast.value = 50; },
       {{grey(64), grey(37)}, {grey(192), grey(219)}}},
      {"temperature", [](State& s) { s.input.wb.temperature.value = 100; }, {{grey(128), qRgb(156, 126, 83)}}},
      {"compression",
       [](State& s) { s.film_compression.enabled = true; },
       {{grey(64), grey(64)}, {grey(192), grey(173)}, {grey(230), grey(211)}, {grey(255), grey(255)}}},
      {"expand",
       [](State& s) {
         // Blacks at 10 percent and whites at 90 put the ends at 25.5 and 229.5. Grey 64 becomes
         // (64 - 25.5) / 204 * 255, about 48, and 25 falls below the lower end and becomes 0.
         s.expand = {.blacks{10, -20, 30}, .whites{90, 30, 120}};
       },
       {{grey(25), grey(0)}, {grey(64), grey(48)}, {grey(200), grey(218)}}},
      {"colour head",
       [](State& s) {
         auto& head = s.print_options.color_head;
         head.enabled = true, head.yellow.value = 50, head.preserve_exposure.value = 0;
       },
       {{grey(128), qRgb(130, 137, 204)}}},
      {"print exposure",
       printed([](State& s) { s.print_options.exposure = 1; }),
       {{grey(64), grey(89)}, {grey(128), grey(151)}, {grey(255), grey(253)}}},
      {"print keeps white", printed([](State& s) { s.print_options.exposure = 3; }), {{grey(255), grey(255)}}},
      {"print contrast",
       printed([](State& s) { s.print_options.tonal_contrast.value = 50; }),
       {{grey(64), grey(18)}, {grey(192), grey(239)}}},
      {"print saturation",
       printed([](State& s) { s.print_options.saturation.value = 50; }),
       {{qRgb(200, 100, 50), qRgb(143, 118, 106)}}},
      {"halation", [](State& s) { s.halation_options.enabled = true; }, {{grey(180), qRgb(184, 180, 180)}}},
      {"no opacity",
       [](State& s) { s.film.enabled = true, s.output.opacity.value = 0; },
       {{qRgb(200, 100, 50), qRgb(200, 100, 50)}}},
      {"vignette",
       [](State& s) { s.vignette_options.enabled = true, s.vignette_options.exposure.value = -2; },
       {{grey(200), grey(177)}}},
      {"clipping",
       [](State& s) { s.output.clipping_colors.enabled = true; },
       {{grey(4), qRgb(0, 0, 255)}, {grey(6), grey(6)}, {grey(251), qRgb(255, 0, 0)}}},
  };
  for (const Case& c : cases) {
    for (const auto& [in, expected] : c.colors) {
      // The middle of the 96 x 96 picture, away from edge effects. One level of difference is
      // allowed for rounding.
      const QRgb out = render(flat(in), c.edit).pixel(48, 48);
      EXPECT_LE(distance(out, expected), 1) << c.name << std::hex << ": " << in << " became " << out;
    }
  }
}

TEST_F(VelantorProcessorTest, FindsTheFilmInTheHostsFolders) {
  states::CLutFile film = install_profile("film", 3);
  host->folders = {film.storage_dir_path, film.cache_dir_path};
  // The paths stored in the profile now lead nowhere, so the film can only be found through the
  // folders the host gives.
  film.storage_dir_path = film.cache_dir_path = "/of/another/machine";
  const QImage result =
      render(flat(grey(255)), [&](State& s) { s.film = {.compression_enabled = false, .profile = film}; });

  const auto white = test_stock(1, 1, 1, 1);
  EXPECT_LE(distance(result.pixel(0, 0), QColor::fromRgbF(white[0], white[1], white[2]).rgb()), 1);
}

TEST_F(VelantorProcessorTest, ASnapshotOutlastsLaterRendersAndGivesItsMemoryBack) {
  render(flat(grey(51)), [](State&) {});
  const QImage held_picture = processor.getOutputImage();
  EXPECT_EQ(processor.getOutputBuffer().at(0), 0.2f);

  State brighter = no_look();
  // One stop doubles 51 to 102, while the held snapshot must still show 51.
  brighter.input.camera.exposure.compensation = 1;
  ASSERT_TRUE(processor.process(brighter, queue(), true));
  EXPECT_EQ(held_picture.pixel(0, 0), grey(51));
  EXPECT_EQ(processor.getOutputImage().pixel(0, 0), grey(102));

  // No snapshot of this render is kept, as the temporary pictures end with their statements. The
  // next render may therefore write to the same memory, but it needs a new cache key, or a cache
  // keyed by it would go on showing the old pixels.
  const uchar* memory = processor.getOutputImage().constBits();
  const qint64 key = processor.getOutputImage().cacheKey();
  ASSERT_TRUE(processor.process(brighter, queue(), true));
  EXPECT_EQ(processor.getOutputImage().constBits(), memory);
  EXPECT_NE(processor.getOutputImage().cacheKey(), key);
  // One render came from the fixture and two from the direct calls.
  EXPECT_EQ(processor.renderCount(), 3);
}

TEST_F(VelantorProcessorTest, UploadsThePhotographAgainAfterLettingGoOfTheDevicesCopies) {
  const QImage picture = noisePicture({131, 37});
  State brighter = no_look();
  brighter.input.camera.exposure.compensation = 1;
  ASSERT_TRUE(processor.initWithImage(picture));
  ASSERT_TRUE(processor.process(brighter, queue(), true));
  const QImage before = processor.copyOutputImage();

  processor.releaseTextures();
  // The histogram is counted from the device's copy and so fails now, while the picture already
  // downloaded remains. The next process() has to upload the photograph again without a new
  // initWithImage().
  EXPECT_FALSE(processor.computeHistogram(queue()));
  EXPECT_TRUE(processor.getOutputImage() == before);
  ASSERT_TRUE(processor.process(brighter, queue(), true));
  EXPECT_TRUE(processor.getOutputImage() == before);
}

TEST_F(VelantorProcessorTest, CountsAHistogramWithoutADownload) {
  ASSERT_TRUE(processor.initWithImage(flat(qRgb(10, 100, 200), 2500, 3)));
  EXPECT_FALSE(processor.computeHistogram(queue()));

  State state = no_look();
  // With false as the last argument no picture is downloaded, yet the histogram can still be
  // counted.
  ASSERT_TRUE(processor.process(state, queue(), false));
  EXPECT_TRUE(processor.getOutputImage().isNull());
  ASSERT_TRUE(processor.computeHistogram(queue()));
  // Of the 2500 columns 2000 are counted in each of the 3 rows, which gives 6000. Level 10 is
  // found in bin 11 and level 200 in bin 201.
  EXPECT_EQ(processor.getHistogram()->get_channel(0)[11], 2000 * 3);
  EXPECT_EQ(processor.getHistogram()->get_channel(2)[201], 2000 * 3);
}

TEST_F(VelantorProcessorTest, SaysWhenItHasNotRendered) {
  State state = no_look();
  // No picture has been loaded yet. The second half has a picture but a host that is not ready;
  // neither attempt may count as a render.
  EXPECT_FALSE(processor.process(state, queue(), true));
  EXPECT_THAT(host->raised, ElementsAre("memory allocation: "));

  ASSERT_TRUE(processor.initWithImage(flat(grey(1))));
  host->ready = false;
  EXPECT_FALSE(processor.process(state, queue(), true));
  EXPECT_EQ(processor.renderCount(), 0);
  EXPECT_TRUE(processor.getOutputImage().isNull());
}

TEST_F(VelantorProcessorTest, PassesAFailedChainUp) {
  // A cube that no device can hold.
  State state = no_look();
  // A side of 1 << 20 means 2^60 entries, so the failure arises inside the chain and not in the
  // processor's own checks.
  state.input.space.transform_lut = {.is_identity = false, .inverse = {.enabled = 1, .size = 1 << 20}};
  ASSERT_TRUE(processor.initWithImage(flat(grey(1))));

  EXPECT_FALSE(processor.process(state, queue(), true));
  EXPECT_THAT(host->raised, ElementsAre("gpu processing error: Film process"));
  EXPECT_THAT(host->log, ElementsAre(testing::StartsWith("VLPROC Failed to film process ")));
  // After a failed chain there must be no output to fetch.
  EXPECT_FALSE(processor.downloadOutput(queue()));
}

}  // namespace
}  // namespace velantor::test
