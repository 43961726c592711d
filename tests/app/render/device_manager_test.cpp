/*
 * Checks how a GPU device is picked by name, how command queues are lent out and taken back, and
 * what happens when the chosen device does not exist.
 */
#include "app/render/device_manager.h"

#include "app/integrity_manager.h"
#include "support/app_test.h"

namespace {

using DeviceManagerTest = AppTest;

TEST_F(DeviceManagerTest, TheBestDeviceIsTheFirstDiscreteOneOrElseTheFirst) {
  EXPECT_EQ(bestDeviceName({{"A: CPU"}, {"B: Radeon Pro W6800"}, {"C: GeForce 4"}}), "B: Radeon Pro W6800");
  // Case and word limits count: neither "geforce" nor "RadeonRX" is taken for a discrete device,
  // so the first entry wins.
  EXPECT_EQ(bestDeviceName({{"A: CPU"}, {"B: geforce"}, {"C: RadeonRX"}, {"D: Iris Xe"}}), "A: CPU");
}

TEST_F(DeviceManagerTest, AQueueIsExclusiveUntilItsHolderLetsGo) {
  startManagers();
  const auto devices = getManager<DeviceManager>();
  auto first = devices->commandQueue();
  const auto second = devices->commandQueue();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // Only the address is kept, since holding the pointer would keep the queue in use.
  const void* handle = first.get();
  first.reset();
  EXPECT_EQ(devices->commandQueue().get(), handle);
}

TEST_F(DeviceManagerTest, AnUnknownDeviceGivesNoQueueAndClosesTheGate) {
  startManagers();
  const auto devices = getManager<DeviceManager>();
  devices->selectDevice("No device selected");
  EXPECT_EQ(devices->commandQueue(), nullptr);
  getManager<IntegrityManager>()->readyOrResolve();
  EXPECT_THAT(answerMessageBox(), testing::StartsWith("No GPU device selected."));
}

}  // namespace
