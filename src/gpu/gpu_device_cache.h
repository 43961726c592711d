#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velantor {

/// The OpenCL devices of the machine, each with a pool of command queues. Any thread may use it.
class gpu_device_cache {
 public:
  enum DeviceType : int { gpu = 2, cpu = 4, other = 8 };

  /// The one of the process. It is never destroyed, so whatever frees GPU objects at exit still finds its queue.
  static gpu_device_cache& instance();

  /// Lists the devices. Without a platform there are none.
  gpu_device_cache();
  ~gpu_device_cache();

  std::vector<const void*> get_device_list(int type_mask = gpu | cpu) const;
  /// Null when no device has the id.
  const void* get_device(std::int64_t id) const;
  /// The device found last, or the one whose pool grew last; null without devices.
  const void* get_default_device() const;

  /// A queue that nobody else holds until it is returned; null when no device has the id.
  const void* get_command_queue(std::int64_t id);
  const void* get_default_command_queue();
  /// False when the queue is not of this pool.
  bool return_command_queue(const void* command_queue);

  /// Valid while the process runs; -1 for a null handle.
  static std::int64_t get_device_id(const void* device);
  /// "vendor: name"; "unknown" for a null handle.
  static std::string get_device_name(const void* device);

 private:
  struct Device;

  Device* find(std::int64_t id) const;

  std::vector<std::unique_ptr<Device>> devices_;
  mutable std::mutex mutex_;  ///< Guards the default device and the queues of all devices.
  const Device* default_device_ = nullptr;
};

}  // namespace velantor
