/*
 * Finds the OpenCL devices, keeps the chosen one by name in the settings, and has the embedded
 * program cached for it. The device list is filled first, since every later lookup searches it for
 * the name in the settings. Work on the device goes through a queue borrowed under that name, and
 * both the cache check and the size query give up early when no queue can be had.
 */
#include "app/render/device_manager.h"

#include <QEventLoop>
#include <algorithm>
#include <array>
#include <climits>

#include "app/dialogs/gpu_compile_dialog.h"
#include "app/error_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/raising.h"
#include "app/render/workers.h"
#include "app/settings_manager.h"
#include "base/search.h"
#include "gpu/command.h"
#include "gpu/embedded_program.h"
#include "gpu/gpu_device_cache.h"
#include "gpu/gpu_library_cache.h"
#include "gpu/texture.h"

using velantor::gpu_device_cache;
using velantor::GPULibraryCache;
using velantor::log_category_devmgr;

namespace {

// Matched as case-sensitive parts of the name, so the longer entries matter: "Radeon RX 6800"
// counts as discrete, while a plain "Radeon Graphics" or "Iris Xe Graphics" does not.
constexpr std::array discrete_gpu_keywords{"GeForce", "Quadro",     "Titan",      "Radeon RX",
                                           "FirePro", "Radeon Pro", "Iris Xe Max"};

auto reported(const auto& step) { return raisingAs(ErrorManager::codeGpuProcessing, log_category_devmgr, step); }

}  // namespace

bool isDiscreteGpuName(const std::string& name) {
  return std::ranges::any_of(discrete_gpu_keywords, [&](const char* word) { return name.find(word) != name.npos; });
}

std::string bestDeviceName(const std::vector<DeviceEntry>& devices) {
  logInfo(log_category_devmgr, "Trying to select best GPU");
  const auto discrete = std::ranges::find_if(devices, isDiscreteGpuName, &DeviceEntry::name);
  const std::string& name = discrete == devices.end() ? devices.front().name : discrete->name;
  logInfo(log_category_devmgr, "Selected best GPU:", name);
  return name;
}

void DeviceManager::init() {
  settings_ = getManager<SettingsManager>();
  getManager<ErrorManager>();  // The thread that builds the program may only look it up.
  refreshDevices();
  if (devices_.empty()) return logError(log_category_devmgr, "No GPU devices available");
  // A saved name that is still listed is kept, even if a better device is present. Otherwise the
  // replacement is saved at once.
  if (!isSavedDeviceAvailable()) {
    settings_->deviceId = devices_.size() == 1 ? devices_.front().name : bestDeviceName(devices_);
    settings_->save();
  }
  prepareGpuCache();
}

void DeviceManager::refreshDevices() {
  // Emptied first, so that a repeated call does not list devices twice. Indexes and references
  // taken from the old list are void afterwards.
  devices_.clear();
  for (const void* device : gpu_device_cache::instance().get_device_list()) {
    devices_.push_back({gpu_device_cache::get_device_name(device), gpu_device_cache::get_device_id(device)});
  }
}

const std::vector<DeviceEntry>& DeviceManager::devices() const {
  for (const DeviceEntry& device : devices_) logInfo(log_category_devmgr, "Listing device", device.name);
  return devices_;
}

int DeviceManager::selectedIndex() const {
  return velantor::index_of(devices_, settings_->deviceId, &DeviceEntry::name);
}

void DeviceManager::selectDevice(const std::string& name) {
  // With a name that is not listed, commandQueue() logs an error and gives null, so nothing is
  // built.
  settings_->deviceId = name;
  prepareGpuCache();
}

bool DeviceManager::selectBestDevice() {
  if (!devices_.empty()) settings_->deviceId = bestDeviceName(devices_);
  return !devices_.empty();
}

void DeviceManager::prepareGpuCache() {
  const CommandQueue queue = commandQueue();
  if (!queue) return;
  std::string source;
  velantor::embeddedKernelSource(source);
  const bool missing = reported([&] { return !GPULibraryCache(queue.get()).has_cache(source); });
  if (!missing) return;

  GpuCompileDialog dialog;
  dialog.show();
  // The loop holds this function here while the dialog still gets its events. The build refers to
  // the queue, the source and the loop in this frame, so they have to outlive it. The callback
  // quits the loop whether or not the program was stored.
  QEventLoop waiting;
  Workers builder;
  builder.start([&] { return reported([&] { return GPULibraryCache(queue.get()).compile(source); }); },
                [&](bool stored) {
                  if (!stored) logError(log_category_devmgr, "The GPU program is not cached");
                  waiting.quit();
                });
  waiting.exec();
}

DeviceManager::CommandQueue DeviceManager::commandQueue() const {
  if (devices_.empty()) {
    logError(log_category_devmgr, "Could not find GPU devices");
    return nullptr;
  }
  if (!isSavedDeviceAvailable()) {
    logError(log_category_devmgr, "Could not select a device from settings", settings_->deviceId);
    return nullptr;
  }
  auto& pool = gpu_device_cache::instance();
  // The check above rules out an index of -1 here.
  return {reported([&] { return pool.get_command_queue(devices_[selectedIndex()].id); }),
          [&pool](const void* queue) { pool.return_command_queue(queue); }};
}

int DeviceManager::largestPictureSide() const {
  const CommandQueue queue = commandQueue();
  if (!queue) return 0;
  return reported([&] {
    // One bound for either side, which the user can be told. Devices give the same one for the width and the height.
    const auto limit = velantor::Command(queue.get()).get_max_texture_size(velantor::TextureDesc::Type::i2d);
    // The smaller side counts: limits of 16384 by 8192 give 8192. INT_MAX keeps the cast from
    // overflowing.
    return static_cast<int>(std::min({limit.width, limit.height, std::size_t{INT_MAX}}));
  });
}

void DeviceManager::applyMemorySetting() const { velantor::set_prefer_shared_memory(settings_->preferSharedMemory); }
