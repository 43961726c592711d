#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/manager_base.h"

class SettingsManager;

struct DeviceEntry {
  std::string name;  ///< "vendor: device"
  std::int64_t id;
};

bool isDiscreteGpuName(const std::string& name);
/// The first discrete device, or else the first. The list is not empty.
std::string bestDeviceName(const std::vector<DeviceEntry>& devices);

/// Chooses the OpenCL device, lends its command queues and has the program built for it. GUI thread only.
class DeviceManager final : public ManagerBase {
 public:
  /// A queue that is its holders' alone, and goes back to the pool with the last of them, on any thread.
  using CommandQueue = std::shared_ptr<const void>;

  void init() override;
  int priority() const override { return 0; }
  std::string name() const override { return "Device Manager"; }

  void refreshDevices();
  const std::vector<DeviceEntry>& devices() const;
  /// The index of the device that the settings name, or -1.
  int selectedIndex() const;
  bool isSavedDeviceAvailable() const { return selectedIndex() >= 0; }

  /// Stores the name, known or not, in the settings without saving them, and prepares the GPU cache.
  void selectDevice(const std::string& name);
  /// Stores the best device's name in the settings. False when there is no device.
  bool selectBestDevice();
  /// Returns when the program for the chosen device is cached or cannot be built. Shows a dialog and handles events
  /// during a build.
  void prepareGpuCache();

  /// Null when no device is chosen.
  CommandQueue commandQueue() const;
  /// The longest side, in pixels, of a picture that the chosen device can render; 0 when no device is chosen.
  int largestPictureSide() const;
  void applyMemorySetting() const;

 private:
  std::vector<DeviceEntry> devices_;
  std::shared_ptr<SettingsManager> settings_;
};
