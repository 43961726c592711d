/*
 * Saves profiles through the storage and checks what `list` gives back, mostly as ids alone.
 * `save` returns an error, so its result tests as false when the save went well. The fixture gives
 * each test its own database file, which two tests damage behind the storage's back.
 */
#include "profiles/profile_storage.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <QByteArray>
#include <filesystem>

#include "base/files.h"
#include "support/sandbox.h"

namespace velantor::platform {
namespace {

using testing::ElementsAre;

class ProfileStorageTest : public testing::Test {
 protected:
  std::vector<std::string> ids() const {
    std::vector<std::string> listed;
    for (const auto profiles = storage.list(); const StoredProfile& each : profiles.value()) listed.push_back(each.id);
    return listed;
  }

  // Must stay above `storage`, which is built from it: members are initialised in the order of
  // their declaration.
  const std::string path = test::make_folder() + "/store.db";
  const ProfileStorage storage{path};
};

TEST_F(ProfileStorageTest, ListsByPositionAndReplacesById) {
  const ProfileRecord odd{"x'); DROP TABLE profiles; --", "Café \"1\"", "/x.xmp", "Cross", "r1", 5};
  ASSERT_FALSE(storage.save({{.id = "c", .position = 1}, {.id = "b", .position = 20}, odd}));
  // Moves c from 1 to 100 and adds a at 20; a and b now tie and list by id, although b was saved
  // first.
  ASSERT_FALSE(storage.save({{.id = "c", .position = 100}, {.id = "a", .position = 20}}));
  EXPECT_THAT(ids(), ElementsAre(odd.id, "a", "b", "c"));
  EXPECT_EQ(storage.list()->front().record, odd);
}

TEST_F(ProfileStorageTest, ListsUnpublishedProfilesOnlyInTestMode) {
  ASSERT_FALSE(storage.save({{.id = "draft", .published = false}, {.id = "final"}}));
  EXPECT_THAT(ids(), ElementsAre("final"));
  // Set after the save, so `list` has to look at the variable on each call.
  qputenv("VELANTOR_TEST_MODE_PROFILES", "1");
  EXPECT_THAT(ids(), ElementsAre("draft", "final"));
  qunsetenv("VELANTOR_TEST_MODE_PROFILES");
}

TEST_F(ProfileStorageTest, ADamagedRecordDoesNotHideTheOthers) {
  ASSERT_FALSE(storage.save({{.id = "a"}, {.id = "b"}}));
  // The temporary connection closes when this statement ends, before `list` reads the file.
  SQLite::Database(path, SQLite::OPEN_READWRITE).exec("UPDATE profiles SET record = x'8fc1' WHERE id = 'a'");
  const auto profiles = storage.list().value();
  EXPECT_FALSE(profiles.at(0).record);
  EXPECT_TRUE(profiles.at(1).record);
}

TEST_F(ProfileStorageTest, AMissingOrDamagedStoreIsAnError) {
  EXPECT_EQ(storage.list().error().code(), 400);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_FALSE(replace_file(path, std::string(4096, 'x')));
  EXPECT_EQ(storage.list().error().code(), 604);
  EXPECT_TRUE(storage.save({{.id = "a"}}));
}

}  // namespace
}  // namespace velantor::platform
