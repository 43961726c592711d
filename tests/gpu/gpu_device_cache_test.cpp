/*
 * Checks that devices can be found by id, that command queues are handed out exclusively across
 * threads, and that a machine without drivers or devices yields an empty list. The last case runs
 * in child processes, which report their device count as the exit code.
 */
#include "gpu/gpu_device_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "gpu/command.h"
#include "support/sandbox.h"

namespace velantor {
namespace {

TEST(DeviceCache, FindsItsDevicesAgainById) {
  const gpu_device_cache cache;
  ASSERT_FALSE(cache.get_device_list().empty());
  for (const void* device : cache.get_device_list()) {
    EXPECT_EQ(cache.get_device(cache.get_device_id(device)), device);
    EXPECT_NE(cache.get_device_name(device).find(": "), std::string::npos);
  }
  // A type mask of 0 matches no device; unknown ids and null devices get an answer as well, not an
  // error.
  EXPECT_TRUE(cache.get_device_list(0).empty());
  EXPECT_EQ(cache.get_device(-1), nullptr);
  EXPECT_EQ(cache.get_device_name(nullptr), "unknown");
}

TEST(DeviceCache, HandsEachQueueToOneThreadAndGrowsWithinOneContext) {
  gpu_device_cache cache;
  std::array<const void*, 40> queues{};
  {
    std::vector<std::jthread> threads;
    // Each thread writes its own array element, so the threads need no lock among themselves. The
    // jthreads join at the end of the block, before the queues are read.
    for (auto& queue : queues) threads.emplace_back([&] { queue = cache.get_default_command_queue(); });
  }
  // A queue given to two threads would make the set smaller than 40.
  EXPECT_EQ(std::set(queues.begin(), queues.end()).size(), queues.size());
  for (const void* queue : queues) EXPECT_EQ(get_context(queue), get_context(queues[0]));

  EXPECT_TRUE(cache.return_command_queue(queues[7]));
  // A returned queue is handed out again by the next request.
  EXPECT_EQ(cache.get_default_command_queue(), queues[7]);
  EXPECT_FALSE(cache.return_command_queue(&cache));
}

TEST(DeviceCacheDeathTest, IsEmptyWithoutAPlatformOrWithoutDevices) {
  // The drivers are looked up once in a process, so each case needs a new one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto exit_with_device_count = [](const char* variable, const std::string& value) {
    // The environment has to be set before the cache is constructed, since that is when the child
    // looks for its drivers.
    setenv(variable, value.c_str(), true);
    gpu_device_cache cache;
    std::exit(cache.get_device_list(gpu_device_cache::cpu).size());
  };
  EXPECT_EXIT(exit_with_device_count("OCL_ICD_VENDORS", test::make_folder()), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(exit_with_device_count("POCL_DEVICES", "none"), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velantor
