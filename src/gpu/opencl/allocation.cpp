#include "gpu/opencl/allocation.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "base/never_destroyed.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velantor::opencl {
namespace {

std::size_t memory_of_device(cl_command_queue queue) {
  cl_ulong bytes = 0;
  clGetDeviceInfo(Context(queue).device, CL_DEVICE_GLOBAL_MEM_SIZE, sizeof bytes, &bytes, nullptr);
  return bytes;
}

/// The work memory that nobody holds. Together with what is held it stays within the most that the latest edit held
/// at once and a margin, which keeps the shapes that the steps of a render take in turn, and within half of the
/// device's memory. So the pool follows the size of the photograph and does not grow with the number of edits. A sweep
/// after each edit lets go of the shapes that the edit no longer needs.
class Pool {
 public:
  static Pool& instance() {
    static auto& pool = never_destroyed<Pool>();
    return pool;
  }

  Pool() {
#ifdef __GLIBC__
    // The device takes its memory from malloc. Once a large block is freed, glibc serves blocks up to its size from
    // the heap, which keeps freed memory resident, so what the pool lets go of would stay with the process.
    mallopt(M_MMAP_THRESHOLD, mapped_from);
#endif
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
      remove(best, &memory);
    }
    held_bytes_ += shape.bytes;
    const std::size_t limit =
        std::min(std::max({last_edit_peak_bytes_, peak_bytes_, held_bytes_}) + least_margin, device_share);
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
    idle_.push_front({shape, std::move(memory), queue, OwnedEvent(last_use), true});
    idle_bytes_ += shape.bytes;
  }

  void clear() {
    const std::lock_guard lock(mutex_);
    trim(0);
  }

  /// Frees what has been idle since the last sweep.
  void sweep() {
    const std::lock_guard lock(mutex_);
    last_edit_peak_bytes_ = std::exchange(peak_bytes_, held_bytes_);
    for (auto idle = idle_.begin(); idle != idle_.end();) {
      if (std::exchange(idle->used, false)) {
        ++idle;
      } else {
        idle = remove(idle);
      }
    }
  }

 private:
  static constexpr std::size_t least_margin = std::size_t{64} << 20;
  static constexpr int mapped_from = 1 << 20;  ///< Bytes from which a block is mapped and unmapped on its own.
  static constexpr std::size_t most_idle = 256;

  struct Idle {
    Allocation::Shape shape;
    OwnedMemory memory;
    cl_command_queue queue;
    OwnedEvent last_use;
    bool used;  ///< Taken or given back since the last sweep.

    /// A queue runs in order, so only another queue has to wait for the last use.
    bool serves(cl_command_queue wanting, const Allocation::Shape& wanted) const {
      if (!shape.can_stand_in_for(wanted)) return false;
      if (queue == wanting) return true;
      cl_int status = CL_QUEUED;
      clGetEventInfo(last_use.get(), CL_EVENT_COMMAND_EXECUTION_STATUS, sizeof status, &status, nullptr);
      return status == CL_COMPLETE;
    }
  };

  /// Gives the next entry. The memory is freed unless the caller takes it.
  std::list<Idle>::iterator remove(std::list<Idle>::iterator idle, OwnedMemory* taken = nullptr) {
    if (taken) *taken = std::move(idle->memory);
    idle_bytes_ -= idle->shape.bytes;
    return idle_.erase(idle);
  }

  void trim(std::size_t bytes) {
    while (idle_bytes_ > bytes || idle_.size() > most_idle) remove(std::prev(idle_.end()));
  }

  std::mutex mutex_;
  std::list<Idle> idle_;  ///< The most recently used comes first.
  std::size_t idle_bytes_ = 0;
  std::size_t held_bytes_ = 0;
  std::size_t peak_bytes_ = 0;            ///< The most held at once since the last sweep.
  std::size_t last_edit_peak_bytes_ = 0;  ///< The same between the two sweeps before.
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

namespace velantor {

void release_unused_work_memory() { opencl::Pool::instance().sweep(); }

void release_idle_work_memory() { opencl::Pool::instance().clear(); }

}  // namespace velantor
