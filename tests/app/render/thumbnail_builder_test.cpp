/*
 * Requests thumbnails of films and presets and checks when jobs may start, which requests get an
 * answer, and that the pictures match the preview. Each answer lands in a map by its id, so a
 * request without an answer leaves no entry. Tests call finish() before they read the map.
 */
#include "app/render/thumbnail_builder.h"

#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/render/render_manager.h"
#include "app/render/thumbnail_states.h"
#include "app/ui_manager.h"
#include "support/app_test.h"
#include "support/pictures.h"

namespace {

constexpr QRgb orange = qRgb(200, 120, 60);

class ThumbnailBuilderTest : public AppTest {
 protected:
  ThumbnailBuilderTest() { startManagers(); }

  void request(const std::string& id, const std::string& kind) {
    // The callback writes to the fixture, so jobs have to end before the fixture does.
    builder_->requestThumbnail(id, kind, [this, id](const QImage& thumbnail) { thumbnails_[id] = thumbnail; });
  }
  void finish() {
    ASSERT_TRUE(waitUntil([&] { return !builder_->hasRunningJobs(); }));
  }

  const QImage picture_ = flatPicture({300, 400}, orange);
  // Initialised before the constructor's body runs, that is, before startManagers().
  std::shared_ptr<ThumbnailBuilder> builder_ = getManager<ThumbnailBuilder>();
  std::map<std::string, QImage> thumbnails_;
};

TEST_F(ThumbnailBuilderTest, RendersFiveFilmsAtOnceAfterTheFirstPreview) {
  ASSERT_TRUE(getManager<RenderManager>()->initWithImage(picture_));
  // A loaded picture is not enough; a first preview must have been rendered.
  EXPECT_FALSE(builder_->canStart());
  openPicture(picture_);

  const auto films = getManager<FilmProfileManager>()->filmList();
  // The loop ends when the builder takes no more jobs, so it relies on the film list being longer
  // than that limit.
  for (auto film = films.begin(); builder_->canStart(); ++film) request(film->caption, "film");
  getManager<RenderManager>()->reset();  // The jobs have a source of their own.
  finish();

  std::set<QRgb> looks{orange};
  for (const auto& [caption, thumbnail] : thumbnails_) {
    ASSERT_EQ(thumbnail.size(), QSize(124, 124)) << caption;
    looks.insert(thumbnail.pixel(123, 123));
  }
  // Five different looks and the untouched orange: a film that changed nothing, or two that look
  // alike, would make the set smaller.
  EXPECT_EQ(looks.size(), 6);
}

TEST_F(ThumbnailBuilderTest, APresetLooksAsItDoesInThePreview) {
  openPicture(picture_);
  edit().state.input.wb.temperature.value = -60;
  commit();
  waitForRender();
  const auto presets = getManager<PresetsManager>();
  PresetEntry preset(edit());
  preset.kind = PresetsManager::kindMy;
  ASSERT_TRUE(presets->saveNewPreset(preset));

  request(preset.path, "preset");
  // Deleted while its job may still be waiting: the thumbnail must not depend on the stored preset
  // any more.
  presets->deletePreset(preset.path);
  finish();
  EXPECT_EQ(thumbnails_[preset.path].pixel(60, 60), getManager<RenderManager>()->outputImage().pixel(60, 60));
}

TEST_F(ThumbnailBuilderTest, ScalesAPresetsEffectsDown) {
  PresetEntry preset;
  preset.record.state.grain_options.amount.value = 50;
  preset.record.state.halation_options.power.value = 50;
  const velantor::State state = presetThumbnailState(preset);
  // The same 50 shrinks by different factors: 0.07 for grain gives 3.5, and 0.1 for halation gives
  // 5.
  EXPECT_FLOAT_EQ(state.grain_options.amount.value, 3.5f);
  EXPECT_FLOAT_EQ(state.halation_options.power.value, 5);
}

TEST_F(ThumbnailBuilderTest, AnswersAnUnknownPresetButNoUnknownKindAndNothingWhileClosing) {
  openPicture(picture_);
  request("/gone", "preset");
  request("Original Preset", "print");
  getManager<UIManager>()->requestExit(false);
  request("Original Preset", "preset");
  finish();
  // Exactly one entry: the unknown preset is answered with a null image, while the unknown kind
  // and the request made during closing get no answer.
  EXPECT_THAT(thumbnails_, testing::ElementsAre(testing::Pair("/gone", QImage())));
  EXPECT_THAT(loggedText(), testing::HasSubstr("ERROR THUMBB Preset not found /gone"));
}

}  // namespace
