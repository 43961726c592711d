/*
 * Starts real shell processes to check that the launcher passes arguments unchanged, waits for the
 * end, and reports failures. An Error counts as true when something went wrong. The callback is a
 * strict mock, so an unexpected call fails the test.
 */
#include "profiles/launcher.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "support/sandbox.h"

namespace velantor::platform {
namespace {

using testing::Gt;
using testing::HasSubstr;

class LauncherTest : public testing::Test {
 protected:
  LauncherTest() { launcher.set_callback(finished.AsStdFunction()); }

  Error run_shell(std::vector<std::string> arguments) {
    EXPECT_FALSE(launcher.set_executable("/bin/sh"));
    arguments.insert(arguments.begin(), "-c");
    launcher.set_arguments(arguments);
    // The callback gets a positive first value and a 0 even when the script fails or crashes; the
    // failure itself comes back only from launch().
    EXPECT_CALL(finished, Call(Gt(0), 0));
    return launcher.launch();
  }

  testing::StrictMock<testing::MockFunction<void(int, int)>> finished;
  Launcher launcher;
  const std::string file = test::make_folder() + "/file";
};

TEST_F(LauncherTest, HandsOverEachArgumentAsItIsAndWaits) {
  // After -c and the script, the shell takes the file as $0 and the rest as $@. The empty argument
  // must arrive as []. The sleep makes a launch that does not wait fail at the read below.
  EXPECT_FALSE(run_shell({R"(sleep 0.1; printf '[%s]' "$@" > "$0")", file, "two words", R"(" $HOME; \)", ""}));
  EXPECT_EQ(read_file(file).value(), R"([two words][" $HOME; \][])");
}

TEST_F(LauncherTest, TellsOfAFailureOrCrashAndStillCallsBack) {
  EXPECT_THAT(run_shell({"echo no room >&2; exit 3"}).message(), HasSubstr("code 3: no room"));
  EXPECT_THAT(run_shell({"kill -KILL $$"}).message(), HasSubstr("crashed"));
}

TEST_F(LauncherTest, TellsOfAProgramThatIsMissingOrCannotStart) {
  EXPECT_EQ(launcher.set_executable(file).code(), 602);
  // The file now exists but cannot be run, so the error moves from set_executable() to launch().
  ASSERT_FALSE(replace_file(file, "not a program"));
  ASSERT_FALSE(launcher.set_executable(file));
  EXPECT_CALL(finished, Call(-1, -1));
  const Error error = launcher.launch();
  EXPECT_EQ(error.code(), 500);
  EXPECT_THAT(error.message(), HasSubstr("CreateProcess failed for " + file));
}

}  // namespace
}  // namespace velantor::platform
