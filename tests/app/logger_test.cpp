/*
 * Compares what the logger writes to its file with what it prints, using both the application's
 * shared log and loggers made on files of their own. Standard output has to be captured before the
 * first line is logged, and taking the captured text ends the capture.
 */
#include "app/logger.h"

#include <QRegularExpression>
#include <thread>

#include "app/settings_manager.h"
#include "base/files.h"
#include "support/app_test.h"
#include "support/sandbox.h"

namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using LoggerTest = AppTest;

TEST_F(LoggerTest, WritesTheSameLineToTheFileAndToStandardOutput) {
  testing::internal::CaptureStdout();
  logInfo(velantor::log_category_app, "Size:", 3, std::string("by"), true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), loggedText());
  // Each value is followed by a space, also the last one, and true is printed as 1.
  EXPECT_THAT(loggedText(), MatchesRegex("[0-9]{2}:[0-9]{2} \\{[0-9]+\\}  INFO    APP Size: 3 by 1 \n"));
}

TEST_F(LoggerTest, FollowsTheSettingOnceTheSettingsExist) {
  const auto settings = getManager<SettingsManager>();
  // The settings now exist with logging off, so even an error is dropped.
  logError(velantor::log_category_app, "unheard");
  EXPECT_EQ(loggedText(), "");
  settings->enableLog = true;
  logError(velantor::log_category_app, "heard");
  EXPECT_THAT(loggedText(), HasSubstr("ERROR    APP heard \n"));
}

TEST_F(LoggerTest, StartsAfreshOnlyBeyondTheSizeLimit) {
  const std::string path = velantor::test::make_folder() + "/log";
  // The limit is 102400 bytes: a file of exactly that size is appended to, and one byte more makes
  // the logger start it afresh.
  for (const auto& [size, kept] : {std::pair(102400, true), std::pair(102401, false)}) {
    ASSERT_FALSE(velantor::replace_file(path, std::string(size, 'x')));
    Logger(path).logRaw("new");
    EXPECT_EQ(velantor::read_file(path)->starts_with('x'), kept) << size;
  }
}

TEST_F(LoggerTest, KeepsStandardOutputWhenTheFileCannotBeOpened) {
  testing::internal::CaptureStdout();
  // The parent folder does not exist, so the file cannot be opened.
  Logger(velantor::test::make_folder() + "/missing/log").logRaw("still here");
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("} still here \n"));
}

TEST_F(LoggerTest, KeepsTheLinesOfSeveralThreadsWhole) {
  testing::internal::CaptureStdout();
  {
    // The threads are joined at the end of this block, before either output is read.
    std::jthread threads[4];
    for (auto& thread : threads) {
      thread = std::jthread([] {
        for (int i = 0; i < 300; ++i) logInfo(velantor::log_category_renmgr, "one", "two", 3);
      });
    }
  }
  // Anchored at both ends of a line, so lines mixed together would not match and the count would
  // fall below 4 x 300 = 1200.
  const QRegularExpression line(R"(^\d\d:\d\d \{\d+\}  INFO RENMGR one two 3 $)", QRegularExpression::MultilineOption);
  EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()).count(line), 1200);
  EXPECT_EQ(QString::fromStdString(loggedText()).count(line), 1200);
}

}  // namespace
