/*
 * Checks that errors raised on another thread wait for the event loop of the test's thread, that
 * one is kept per code, and that a clear also reaches raises still waiting.
 */
#include "app/error_manager.h"

#include <QCoreApplication>
#include <thread>

#include "support/app_test.h"

namespace {

using ErrorManagerTest = AppTest;

TEST_F(ErrorManagerTest, KeepsOneErrorOfEachCodeFromAnyThreadUntilItIsCleared) {
  const auto errors = getManager<ErrorManager>();
  std::jthread([&] {
    errors->raise("gpu processing error", "first");
    errors->raise("gpu processing error", "second");
    // A code without a text of its own, which gets the general message below.
    errors->raise("novel");
  }).join();
  EXPECT_EQ(errors->firstError(), nullptr);

  QCoreApplication::processEvents();
  ASSERT_NE(errors->firstError(), nullptr);
  EXPECT_EQ(errors->firstError()->userText, "A GPU operation error has occurred.");
  // The second raise leaves the kept detail alone, yet it is logged.
  EXPECT_EQ(errors->firstError()->detail, "first");
  EXPECT_THAT(loggedText(), testing::HasSubstr(" INFO ERRORMGR Raising error: gpu processing error second \n"));

  errors->firstError()->shown = true;
  EXPECT_EQ(errors->firstUnshownError()->userText, "Unknown error occurred.");
  EXPECT_TRUE(errors->clearError("gpu processing error"));
  EXPECT_FALSE(errors->clearError("gpu processing error"));
  EXPECT_EQ(errors->firstError()->code, "novel");
}

TEST_F(ErrorManagerTest, AClearWithdrawsTheRaisesOfItsCodeThatCameBefore) {
  const auto errors = getManager<ErrorManager>();
  std::jthread([&] {
    errors->raise("gpu device not selected");
    errors->raise("novel");
  }).join();
  // False, because no error is kept yet, but the waiting raise is withdrawn all the same.
  EXPECT_FALSE(errors->clearError("gpu device not selected"));
  QCoreApplication::processEvents();
  ASSERT_NE(errors->firstError(), nullptr);
  EXPECT_EQ(errors->firstError()->code, "novel");
  EXPECT_EQ(errors->findError("gpu device not selected"), nullptr);

  // Raised after the clear, so the same code comes through again.
  errors->raise("gpu device not selected");
  QCoreApplication::processEvents();
  EXPECT_NE(errors->findError("gpu device not selected"), nullptr);
}

}  // namespace
