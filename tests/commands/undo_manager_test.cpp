/*
 * Checks the undo history through the Undo and Redo commands. Edits are committed with different
 * ISO indexes, and the index found after a command tells which step is current. The starting state
 * has index 0.
 */
#include "support/commands_test.h"

namespace {

class History : public CommandsTest {
 protected:
  static float after(const std::string& command) {
    commands().execute(command);
    return edit().state.film.iso_index;
  }
  static bool offers(const std::string& command) { return commands().getCommand(command)->flags().enabled; }
};

TEST_F(History, StepsBackAndForthAndStopsAtBothEnds) {
  EXPECT_FALSE(offers("Undo") || offers("Redo"));
  commitExposure(1);
  EXPECT_TRUE(offers("Undo"));
  // Set between the two commits, so it belongs to the second step: undoing that step clears it and
  // redoing brings it back.
  edit().captions.grain_custom = true;
  commitExposure(2);

  EXPECT_EQ(after("Undo"), 1);
  EXPECT_FALSE(edit().captions.grain_custom);
  EXPECT_EQ(after("Undo"), 0);
  EXPECT_EQ(after("Undo"), 0);
  EXPECT_EQ(after("Redo"), 1);
  EXPECT_EQ(after("Redo"), 2);
  EXPECT_EQ(after("Redo"), 2);
  EXPECT_TRUE(edit().captions.grain_custom);
}

TEST_F(History, AnEditAfterAnUndoDropsTheRedoSteps) {
  commitExposure(1);
  commitExposure(2);
  after("Undo");
  after("Undo");
  commitExposure(3);
  EXPECT_FALSE(offers("Redo"));
  EXPECT_EQ(after("Redo"), 3);
  // Undo goes from 3 straight to 0, so the steps 1 and 2 are gone for good.
  EXPECT_EQ(after("Undo"), 0);
}

TEST_F(History, RecordsNothingWhileItIsOffOrTheEditSaysSo) {
  edit().no_undo = true;
  commitExposure(1);
  getManager<UndoManager>()->setEnabled(false);
  commitExposure(2);
  EXPECT_FALSE(offers("Undo"));
}

TEST_F(History, ReplaysAStepWithoutTheFlagsOfItsEdit) {
  edit().no_render = edit().from_tool = true;
  commitExposure(1);
  after("Undo");

  StateRecord replayed;
  // Subscribes after the Undo, so the record kept is the one that Redo publishes.
  const auto subscription =
      getManager<RenderQueueManager>()->getStateObservable().subscribe([&](const auto& record) { replayed = record; });
  after("Redo");
  EXPECT_TRUE(replayed.from_history);
  EXPECT_FALSE(replayed.no_render || replayed.from_tool);
}

}  // namespace
