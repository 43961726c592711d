/*
 * Runs a copy of the updater as a child process and checks its output, its exit code, and the
 * profile files and stores that it leaves behind. Each test starts with folders of its own, then
 * changes recipes, profile files or stores before or between runs. The results are read back
 * through ProfileStorage and read_profile_file(), so a record counts only if its file can be
 * decoded too.
 */
#include <gmock/gmock.h>

#include <QProcess>
#include <filesystem>

#include "base/files.h"
#include "base/folders.h"
#include "profiles/profile_file.h"
#include "profiles/profile_storage.h"
#include "profiles/user.h"
#include "support/sandbox.h"

namespace velantor::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// `gamma` is pasted in as raw JSON, so a test can also pass an array or a number out of range.
std::string recipe(const std::string& caption, int position, const std::string& gamma = "0.6") {
  return R"({"caption": ")" + caption + R"(", "group": "Cross", "position": )" + std::to_string(position) + R"(,
    "emulsion": {"sensitivity": [1, 2, 1], "toe": -6, "shoulder": 6, "coupling": 0, "push": 0.1, "gamma": )" +
         gamma + R"(},
    "positive": {"gamma": 2, "highlight_softness": 0.4, "shadow_softness": 0.3, "max_density": 3,
                 "white": 255, "grey": 118, "fog": 0}})";
}

/// A copy of the updater with two films and one print of its own, and an empty data folder.
class MoskarinTest : public testing::Test {
 protected:
  MoskarinTest() {
    // The child process inherits this variable, so it must be set before a run starts for both
    // sides to use the same data folder.
    qputenv("XDG_DATA_HOME", make_folder().c_str());
    for (const char* folder : {"/apps", "/Resources/films", "/Resources/prints"}) {
      fs::create_directories(contents + folder);
    }
    // The updater looks for "../Resources" from its own folder, so the copy has to sit beside the
    // test's recipes.
    fs::copy_file(UPDATER_PATH, contents + "/apps/Moskarin");
    // File names and positions disagree on purpose: a.json has position 20 and b.json 10, so
    // "First" before "Second" shows that the position decides.
    put("films/a.json", recipe("Second", 20));
    put("films/b.json", recipe("First", 10));
    put("prints/p.json", recipe("Paper", 10));
  }

  void put(const std::string& name, const std::string& text) const {
    ASSERT_FALSE(replace_file(contents + "/Resources/" + name, text));
  }

  void start(const QString& id = "com.velantor.film_wexo.v1") {
    process.start(QString::fromStdString(contents + "/apps/Moskarin"),
                  {"-c", id, "-l", "Velantor Film Wexo", "-t", "Velantor Film Wexo", "-p"});
  }

  /// The lines of progress, sorted.
  QStringList finish(int exit_code = 0) {
    process.waitForFinished(-1);
    complaints = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), exit_code) << complaints;
    QStringList lines = QString(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Recipes are baked on several threads, so their lines arrive in no fixed order.
    lines.sort();
    return lines;
  }

  QStringList run(int exit_code = 0) {
    start();
    return finish(exit_code);
  }

  static platform::User user() { return platform::User(applicationId()); }
  static std::string file_of(const std::string& id) { return user().get_storage_dir() + "/LUTs/film/" + id + ".xmp"; }

  /// The captions in the profile files that the store lists.
  static std::vector<std::string> captions(const std::string& store = user().get_film_store_path()) {
    std::vector<std::string> found;
    // `profiles` is a named variable because the loop refers into it, and a temporary would be
    // gone by then. value() throws on an error, which fails the test.
    for (const auto profiles = platform::ProfileStorage(store).list(); const auto& profile : profiles.value()) {
      found.push_back(
          read_profile_file(user().get_storage_dir() + profile.record->local_path, lut_key()).value().caption);
    }
    return found;
  }

  const std::string contents = make_folder();
  QProcess process;
  std::string complaints;
};

TEST_F(MoskarinTest, InstallsOnlyWhatIsNewChangedOrDamaged) {
  EXPECT_THAT(run(), ElementsAre("Installed First", "Installed Paper", "Installed Second"));
  EXPECT_THAT(captions(), ElementsAre("First", "Second"));
  EXPECT_THAT(captions(user().get_print_store_path()), ElementsAre("Paper"));
  EXPECT_THAT(run(), ElementsAre());

  // Other text in the recipe gives its record another revision.
  put("films/a.json", recipe("Second", 20, "0.7"));
  // The record of "b" still matches its recipe, so only the check of the file itself can notice
  // the cut.
  fs::resize_file(file_of("b"), 1000);
  EXPECT_THAT(run(), ElementsAre("Installed First", "Installed Second"));

  // With an unreadable store no film counts as installed, so the run has to enter both again.
  ASSERT_FALSE(replace_file(user().get_film_store_path(), std::string(4096, 'x')));
  run();
  EXPECT_THAT(captions(), ElementsAre("First", "Second"));
}

TEST_F(MoskarinTest, LeavesOtherProfilesAlone) {
  fs::create_directories(fs::path(file_of("own")).parent_path());
  // A profile without a recipe needs both a file and a record to be listed. Position 15 puts it
  // between the two films.
  ASSERT_FALSE(write_profile_file(file_of("own"), {"own", "My Own", "", {SquareLut()}}, lut_key()));
  ASSERT_FALSE(platform::ProfileStorage(user().get_film_store_path())
                   .save({{.id = "own", .local_path = "/LUTs/film/own.xmp", .position = 15}}));
  run();
  EXPECT_THAT(captions(), ElementsAre("First", "My Own", "Second"));
}

TEST_F(MoskarinTest, FinishesWhatAKilledRunBegan) {
  start();
  // Output shows that one file is complete. The kill may still come before its record is saved.
  ASSERT_TRUE(process.waitForReadyRead(-1));
  process.kill();
  process.waitForFinished(-1);
  EXPECT_EQ(process.readLine(), "Installed Paper\n") << "Films without prints would pass for a whole library";
  // The killed run can leave its lock file behind, and this run has to take it over to finish at
  // all.
  run();
  EXPECT_THAT(captions(), ElementsAre("First", "Second"));
  EXPECT_THAT(captions(user().get_print_store_path()), ElementsAre("Paper"));
}

TEST_F(MoskarinTest, NamesEachBadRecipeAndInstallsTheRest) {
  // One recipe is cut off, one has a number out of range and one a value of the wrong kind. Each
  // must be named, while the two good films still go in.
  put("films/cut.json", "{\"caption\":");
  put("films/flat.json", recipe("Flat", 1, "0"));
  put("films/pair.json", recipe("Pair", 1, "[0.6, 0.6]"));
  run(1);
  EXPECT_THAT(complaints, HasSubstr("cut.json: "));
  EXPECT_THAT(complaints, HasSubstr("flat.json: \"gamma\" is out of range"));
  EXPECT_THAT(complaints, HasSubstr("pair.json: \"gamma\" needs"));
  EXPECT_THAT(captions(), ElementsAre("First", "Second"));
}

TEST_F(MoskarinTest, FailsWhereItMustNotOrCannotWrite) {
  // This id is refused before an installer exists, so not even the data folder may appear.
  start("../elsewhere");
  finish(1);
  EXPECT_FALSE(fs::exists(productDataFolder()));

  // A folder in the place of a.xmp makes that one write fail. "Second" is then missing, and
  // "First" is installed as usual.
  fs::create_directories(file_of("a"));
  run(1);
  EXPECT_THAT(complaints, HasSubstr("a.xmp"));
  EXPECT_THAT(captions(), ElementsAre("First"));
}

}  // namespace
}  // namespace velantor::test
