/*
 * Lists the OpenCL devices of the machine once and lends out command queues from a pool kept for
 * each device. A caller picks a device by id or takes the default, gets a queue marked as in use,
 * and hands it back through return_command_queue for the next caller. The device list does not
 * change after construction and is read without a lock, while mutex_ guards the queues and the
 * default device.
 */
#include "gpu/gpu_device_cache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "base/never_destroyed.h"
#include "gpu/opencl/api.h"

namespace velantor {
namespace {

std::vector<cl_platform_id> list_platforms() {
  cl_uint count = 0;
  const cl_int status = clGetPlatformIDs(0, nullptr, &count);
  // The loader reports a machine without any OpenCL driver as this error, which here means an
  // empty list and not a failure.
  if (status != CL_PLATFORM_NOT_FOUND_KHR) opencl::check(status, "GetPlatformIDs(0,0,&numPlatforms)");
  if (status != CL_SUCCESS || count == 0) return {};

  std::vector<cl_platform_id> platforms(count);
  opencl::check(clGetPlatformIDs(count, platforms.data(), nullptr), "GetPlatformIDs(numPlatforms,clPlatformIDs,0)");
  return platforms;
}

std::vector<cl_device_id> list_devices(cl_platform_id platform) {
  cl_uint count = 0;
  const cl_int status = clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 0, nullptr, &count);
  // A platform without devices answers with an error too, and must not keep the devices of other
  // platforms from being listed.
  if (status != CL_DEVICE_NOT_FOUND) opencl::check(status, "GetDeviceIDs(clPlatformID,0xFFFFFFFF,0,0,&numDevices)");
  if (status != CL_SUCCESS || count == 0) return {};

  std::vector<cl_device_id> devices(count);
  opencl::check(clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, count, devices.data(), nullptr),
                "GetDeviceIDs(clPlatformID,0xFFFFFFFF,numDevices,clDeviceIDs,0)");
  return devices;
}

std::string device_text(cl_device_id device, cl_device_info what) {
  // The buffer starts zeroed and becomes a string up to its first null. A text that does not fit
  // makes the query fail, and check then throws with the formatted call in its message.
  std::array<char, 10000> text{};
  std::array<char, 64> call{};
  std::snprintf(call.data(), call.size(), "GetDeviceInfo(clDeviceID,0x%X, %zu,buffer,0)", what, text.size());
  opencl::check(clGetDeviceInfo(device, what, text.size(), text.data(), nullptr), call.data());
  return text.data();
}

gpu_device_cache::DeviceType type_of(cl_device_id device) {
  cl_device_type type = 0;
  clGetDeviceInfo(device, CL_DEVICE_TYPE, sizeof type, &type, nullptr);
  // The type is a set of bits, and the GPU bit wins when a device reports several. A failed query
  // leaves 0, which gives other.
  if (type & CL_DEVICE_TYPE_GPU) return gpu_device_cache::gpu;
  return type & CL_DEVICE_TYPE_CPU ? gpu_device_cache::cpu : gpu_device_cache::other;
}

}  // namespace

/// All queues of a device are in one context, so that they share the program and every texture.
struct gpu_device_cache::Device {
  static constexpr int queues_at_a_time = 16;

  struct QueueEntry {
    opencl::OwnedQueue queue;
    bool in_use = false;
  };

  explicit Device(cl_device_id device)
      : id(device),
        type(type_of(device)),
        name(device_text(device, CL_DEVICE_NAME)),
        vendor(device_text(device, CL_DEVICE_VENDOR)) {}

  /// The context waits until the first queue is wanted, which spares the devices that are never chosen.
  void grow() {
    if (!context) context.reset(clCreateContext(nullptr, 1, &id, nullptr, nullptr, nullptr));
    if (!context) throw std::runtime_error("Unable to create new OpenCL context for device: " + name);
    for (int i = 0; i < queues_at_a_time; ++i) {
      opencl::OwnedQueue queue(clCreateCommandQueue(context.get(), id, 0, nullptr));
      if (!queue) throw std::runtime_error("Unable to create new OpenCL command queue for device: " + name);
      // The entry starts out free. If a later queue cannot be created, those already added stay in
      // the pool and can be lent.
      queues.push_back({std::move(queue)});
    }
  }

  cl_device_id id;
  DeviceType type;
  std::string name;
  std::string vendor;
  opencl::OwnedContext context;
  std::vector<QueueEntry> queues;
};

gpu_device_cache& gpu_device_cache::instance() {
  static auto& cache = never_destroyed<gpu_device_cache>();
  return cache;
}

gpu_device_cache::gpu_device_cache() {
  for (const cl_platform_id platform : list_platforms()) {
    for (const cl_device_id device : list_devices(platform)) {
      // Each device replaces the one before, so the last one listed becomes the default, and it
      // stays null when there are none. Devices are held by pointer because their addresses are
      // handed out and must survive growth of the vector.
      default_device_ = devices_.emplace_back(std::make_unique<Device>(device)).get();
    }
  }
}

gpu_device_cache::~gpu_device_cache() = default;

std::vector<const void*> gpu_device_cache::get_device_list(int type_mask) const {
  std::vector<const void*> list;
  for (const auto& device : devices_) {
    // A device is listed when its type shares a bit with the mask, so a mask of 0 gives an empty
    // list.
    if (device->type & type_mask) list.push_back(device.get());
  }
  return list;
}

gpu_device_cache::Device* gpu_device_cache::find(std::int64_t id) const {
  const auto found = std::ranges::find(devices_, id, [](const auto& device) { return get_device_id(device.get()); });
  return found == devices_.end() ? nullptr : found->get();
}

const void* gpu_device_cache::get_device(std::int64_t id) const { return find(id); }

const void* gpu_device_cache::get_default_device() const {
  const std::lock_guard lock(mutex_);
  return default_device_;
}

const void* gpu_device_cache::get_command_queue(std::int64_t id) {
  Device* device = find(id);
  if (!device) return nullptr;

  const std::lock_guard lock(mutex_);
  auto& queues = device->queues;
  // The index outlives the growth of the vector, which an iterator would not. With 16 queues in
  // use it is 16, the size; grow appends 16 more, and entry 16 is the first new one.
  const std::size_t free = std::ranges::find(queues, false, &Device::QueueEntry::in_use) - queues.begin();
  if (free == queues.size()) {
    device->grow();
    // Only a device whose existing queues are all lent out becomes the default here; the first
    // growth, from an empty pool, leaves the default as it was.
    if (free > 0) default_device_ = device;
  }
  queues[free].in_use = true;
  return queues[free].queue.get();
}

const void* gpu_device_cache::get_default_command_queue() {
  // get_default_device gives up the lock before get_command_queue takes it. Without devices the id
  // is -1, nothing is found and the result is null.
  return get_command_queue(get_device_id(get_default_device()));
}

bool gpu_device_cache::return_command_queue(const void* command_queue) {
  // The lock stays held through clFinish, so the queue cannot be lent again before its work has
  // ended. A handle that is not from the pool, null included, gives false.
  const std::lock_guard lock(mutex_);
  for (const auto& device : devices_) {
    for (auto& entry : device->queues) {
      if (entry.queue.get() != command_queue) continue;
      // A failed render leaves launches behind, and a driver that is still compiling one at exit aborts the process.
      clFinish(entry.queue.get());
      entry.in_use = false;
      return true;
    }
  }
  return false;
}

std::int64_t gpu_device_cache::get_device_id(const void* device) {
  // The id is the value of the driver's handle, so it identifies a device only within this process
  // and should not be stored for a later run.
  return device ? reinterpret_cast<std::intptr_t>(static_cast<const Device*>(device)->id) : -1;
}

std::string gpu_device_cache::get_device_name(const void* device) {
  const auto* known = static_cast<const Device*>(device);
  return known ? known->vendor + ": " + known->name : "unknown";
}

}  // namespace velantor
