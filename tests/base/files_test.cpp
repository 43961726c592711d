/*
 * Tests file replacement, reading and locking against the real file system, in folders made for
 * the purpose. The replacement tests write an old file, replace it and check that links,
 * permissions, owner and extended attributes survive, and that a failed write leaves the old
 * content. The lock test needs a second process, because it shows that the lock ends with its
 * holder.
 */
#include "base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "support/sandbox.h"

namespace velantor {
namespace {

namespace fs = std::filesystem;

TEST(ReplaceFile, FollowsALinkAndKeepsThePermissions) {
  const std::string folder = test::make_folder(), file = folder + "/фото 1", link = folder + "/link";
  const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  ASSERT_FALSE(replace_file(file, "old"));
  fs::permissions(file, permissions);
  fs::create_symlink(file, link);

  // The explicit length 3 keeps the null byte inside the content; without it the string would end
  // after the n.
  EXPECT_FALSE(replace_file(link, std::string("n\0w", 3)));

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(file).value(), std::string("n\0w", 3));
  EXPECT_EQ(fs::status(file).permissions(), permissions);
}

TEST(ReplaceFile, KeepsTheOwner) {
  const std::string file = test::make_folder() + "/file";
  ASSERT_FALSE(replace_file(file, "old"));
  // An ordinary user may not give files away, so the test can only run with that privilege.
  if (chown(file.c_str(), 1234, 5678) != 0) GTEST_SKIP() << "Needs root";

  EXPECT_FALSE(replace_file(file, "new"));

  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 1234u);
  EXPECT_EQ(status.st_gid, 5678u);
}

TEST(ReplaceFile, KeepsTheTagsOfAFileManager) {
  const std::string file = test::make_folder() + "/file";
  ASSERT_FALSE(replace_file(file, "old"));
  if (setxattr(file.c_str(), "user.xdg.tags", "best", 4, 0) != 0) GTEST_SKIP() << "Needs extended attributes";

  EXPECT_FALSE(replace_file(file, "new"));

  char tags[8] = {};
  getxattr(file.c_str(), "user.xdg.tags", tags, sizeof tags);
  EXPECT_STREQ(tags, "best");
}

TEST(ReplaceFile, OnAFullDiskKeepsTheOldFileAndLeavesNoOther) {
  const std::string folder = test::make_folder(), file = folder + "/file";
  ASSERT_FALSE(replace_file(file, "old"));

  for (const std::size_t size : {100, 1'000'000}) {  // Within and beyond the write buffer.
    const Error error = [&] {
      // The limit of 10 bytes is below both sizes and ends with the lambda, before the folder is
      // examined.
      const test::FullDisk full(10);
      return replace_file(file, std::string(size, 'x'));
    }();
    EXPECT_EQ(error.code(), 400);
    EXPECT_EQ(error.message(), file + ": " + std::strerror(EFBIG));
    EXPECT_EQ(read_file(file).value(), "old");
    // A single entry means that no temporary file was left beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  }
}

TEST(ReadFile, RefusesWhatIsNoRegularFile) {
  // The device never reaches an end, so a reader that accepted it would not return.
  for (const char* path : {"/no/such/file", "/", "/dev/zero"}) EXPECT_FALSE(read_file(path)) << path;
}

TEST(FileLock, MakesAnotherProcessWaitUntilItsHolderEnds) {
  const std::string path = test::make_folder() + "/lock";
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {  // Dies holding the lock, as a crashed process would.
    const FileLock lock(path);
    // Written after the lock is taken, so the parent's read returns only once the child holds it.
    std::ignore = write(held[1], "x", 1);
    pause();
  }
  char byte = 0;
  ASSERT_EQ(read(held[0], &byte, 1), 1);

  std::atomic<bool> taken = false;
  std::thread waiter([&] {
    const FileLock lock(path);
    taken = true;
  });
  // Gives the waiter time to reach the lock; a lock that did not block would set the flag by then.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(taken);
  // SIGKILL runs no destructors, so the lock must be released by the system and not by the child's
  // code.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  waiter.join();
  EXPECT_TRUE(taken);
}

TEST(FileLock, WhereNoFileCanBeMadeLocksNothing) {
  const FileLock first("/no/such/folder/lock");
  const FileLock second("/no/such/folder/lock");
}

}  // namespace
}  // namespace velantor
