/*
 * Checks what a commit publishes from the one record that the editor binds to. Tests change that
 * record by reference, commit, and compare the copies collected from the observable; flags last
 * for a single commit, while captions and state stay.
 */
#include "app/render/render_queue_manager.h"

#include "app/error_manager.h"
#include "app/library/film_profile_manager.h"
#include "support/app_test.h"

namespace {

class RenderQueue : public AppTest {
 protected:
  RenderQueue() {
    startManagers();
    queue_ = getManager<RenderQueueManager>();
    edits_ =
        queue_->getStateObservable().subscribe([this](const StateRecord& record) { published_.push_back(record); });
  }

  std::shared_ptr<RenderQueueManager> queue_;
  std::vector<StateRecord> published_;
  velantor::Subscription edits_;
};

TEST_F(RenderQueue, PublishesTheBoundRecordAndItsFlagsOnce) {
  const auto film = getManager<FilmProfileManager>()->filmList().at(1);
  StateRecord& record = queue_->stateRecord();
  record.captions.film_caption = film.caption;
  // An unknown group falls back to "All Films", and the empty input space below to "by_pass".
  record.captions.film_group = "no such group";
  record.captions.grain_custom = true;
  record.state.input.space = {};
  record.no_render = record.from_tool = true;
  queue_->commit();
  // Nothing is changed in between, so the second record shows what the first commit left behind:
  // the flags are gone and the custom grain caption is kept.
  queue_->commit();

  ASSERT_EQ(published_.size(), 2u);
  EXPECT_EQ(published_[0].state.film.profile.id, film.id);
  EXPECT_EQ(published_[0].state.input.space.id, "by_pass");
  EXPECT_EQ(published_[0].captions.film_group, "All Films");
  EXPECT_TRUE(published_[0].no_render && published_[0].from_tool);
  EXPECT_FALSE(published_[1].no_render || published_[1].from_tool);
  EXPECT_TRUE(published_[1].captions.grain_custom);
}

TEST_F(RenderQueue, ARefusedCommitKeepsItsEditAndLeavesNoFlagToTheNext) {
  mainWindow().started = false;  // Keeps the error's dialog away.
  const auto errors = getManager<ErrorManager>();
  errors->raise(ErrorManager::codeGpuProcessing);
  // The error may be registered only later, and a commit before that would not be refused.
  ASSERT_TRUE(waitUntil([&] { return errors->firstError() != nullptr; }));

  StateRecord& record = queue_->stateRecord();
  record.state.film.iso_index = 1;
  record.no_render = record.no_undo = true;
  queue_->commit();
  EXPECT_TRUE(published_.empty());

  errors->clear();
  // Publishes the edit of the refused commit, but without its flags.
  queue_->commit();
  ASSERT_EQ(published_.size(), 1u);
  EXPECT_EQ(published_[0].state.film.iso_index, 1);
  EXPECT_FALSE(published_[0].no_render || published_[0].no_undo);
}

}  // namespace
