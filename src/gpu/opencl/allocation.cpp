#include "gpu/opencl/allocation.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <stdexcept>

#include "base/never_destroyed.h"

namespace velantor::opencl {
namespace {

std::size_t memory_of_device(cl_command_queue queue) {
  cl_ulong bytes = 0;
  clGetDeviceInfo(Context(queue).device, CL_DEVICE_GLOBAL_MEM_SIZE, sizeof bytes, &bytes, nullptr);
  return bytes;
}

/// The work memory that nobody holds. Together with what is held it stays within twice the most that was ever held at
/// once, which has room for all shapes of one render, and within half of the device's memory. So the pool follows the
/// size of the photograph and does not grow with the number of edits.
class Pool {
 public:
  static Pool& instance() {
    static auto& pool = never_destroyed<Pool>();
    return pool;
  }

  /// Gives the smallest idle memory that serves, if any, and makes `shape` that of the memory. Counts it as held.
  OwnedMemory take(cl_command_queue queue, Allocation::Shape& shape) {
    const std::size_t device_share = memory_of_device(queue) / 2;
    const std::lock_guard lock(mutex_);
    auto best = idle_.end();
    for (auto idle = idle_.begin(); idle != idle_.end(); ++idle) {
      if (idle->serves(queue, shape) && (best == idle_.end() || idle->shape.bytes < best->shape.bytes)) best = idle;
    }
    OwnedMemory memory;
    if (best != idle_.end()) {
      shape = best->shape;
      memory = remove(best);
    }
    held_bytes_ += shape.bytes;
    const std::size_t limit = std::min(2 * std::max(peak_bytes_, held_bytes_) + least_margin, device_share);
    trim(limit - std::min(limit, held_bytes_));
    return memory;
  }

  /// The memory may be empty.
  void give_back(cl_command_queue queue, const Allocation::Shape& shape, OwnedMemory memory) {
    cl_event last_use = nullptr;
    const bool keep = memory && clEnqueueMarkerWithWaitList(queue, 0, nullptr, &last_use) == CL_SUCCESS;
    const std::lock_guard lock(mutex_);
    if (memory) peak_bytes_ = std::max(peak_bytes_, held_bytes_);
    held_bytes_ -= shape.bytes;
    if (!keep) return;
    idle_.push_front({shape, std::move(memory), queue, OwnedEvent(last_use)});
    idle_bytes_ += shape.bytes;
  }

  void clear() {
    const std::lock_guard lock(mutex_);
    trim(0);
  }

 private:
  static constexpr std::size_t least_margin = std::size_t{64} << 20;
  static constexpr std::size_t most_idle = 256;

  struct Idle {
    Allocation::Shape shape;
    OwnedMemory memory;
    cl_command_queue queue;
    OwnedEvent last_use;

    /// A queue runs in order, so only another queue has to wait for the last use.
    bool serves(cl_command_queue wanting, const Allocation::Shape& wanted) const {
      if (!shape.can_stand_in_for(wanted)) return false;
      if (queue == wanting) return true;
      cl_int status = CL_QUEUED;
      clGetEventInfo(last_use.get(), CL_EVENT_COMMAND_EXECUTION_STATUS, sizeof status, &status, nullptr);
      return status == CL_COMPLETE;
    }
  };

  OwnedMemory remove(std::list<Idle>::iterator idle) {
    OwnedMemory memory = std::move(idle->memory);
    idle_bytes_ -= idle->shape.bytes;
    idle_.erase(idle);
    return memory;
  }

  void trim(std::size_t bytes) {
    while (idle_bytes_ > bytes || idle_.size() > most_idle) remove(std::prev(idle_.end()));
  }

  std::mutex mutex_;
  std::list<Idle> idle_;  ///< The most recently used comes first.
  std::size_t idle_bytes_ = 0;
  std::size_t held_bytes_ = 0;
  std::size_t peak_bytes_ = 0;
};

OwnedMemory create_with_room(const std::function<OwnedMemory()>& create) {
  try {
    return create();
  } catch (const std::runtime_error&) {
    Pool::instance().clear();
    return create();
  }
}

}  // namespace

Allocation::Allocation(cl_command_queue queue, Shape shape, const std::function<OwnedMemory()>& create)
    : shape_(std::move(shape)) {
  memory_ = Pool::instance().take(queue, shape_);
  try {
    if (!memory_) memory_ = create_with_room(create);
  } catch (...) {
    Pool::instance().give_back(queue, shape_, nullptr);
    throw;
  }
  clRetainCommandQueue(queue);
  queue_.reset(queue);
}

Allocation::~Allocation() {
  if (queue_) Pool::instance().give_back(queue_.get(), shape_, shared_ ? nullptr : std::move(memory_));
}

cl_mem Allocation::use_on(cl_command_queue queue) {
  if (queue != queue_.get()) shared_ = true;
  return get();
}

cl_mem_flags placement_flags() { return prefer_shared_memory() ? CL_MEM_ALLOC_HOST_PTR : 0; }

}  // namespace velantor::opencl
