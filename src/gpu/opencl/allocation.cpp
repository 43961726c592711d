#include "gpu/opencl/allocation.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <stdexcept>

namespace velantor::opencl {
namespace {

/// The work memory that nobody holds. Together with what is held it stays within a margin above the most that was ever
/// held at once, so the pool follows the size of the photograph and does not grow with the number of edits.
class Pool {
 public:
  /// Never destroyed, since static caches drop their textures at exit.
  static Pool& instance() {
    static Pool& pool = *new Pool;
    return pool;
  }

  /// Counts the bytes as held, and gives idle memory for them when there is some.
  OwnedMemory take(cl_command_queue queue, const Allocation::Shape& shape) {
    const std::lock_guard lock(mutex_);
    held_bytes_ += shape.bytes;
    const auto fit = std::ranges::find_if(idle_, [&](const Idle& idle) { return idle.serves(queue, shape); });
    OwnedMemory memory = fit == idle_.end() ? nullptr : remove(fit);
    const std::size_t peak = std::max(peak_bytes_, held_bytes_);
    trim(peak + peak / margin_divisor + least_margin - held_bytes_);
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
  static constexpr std::size_t margin_divisor = 4;
  static constexpr std::size_t least_margin = std::size_t{64} << 20;
  static constexpr std::size_t most_idle = 256;

  struct Idle {
    Allocation::Shape shape;
    OwnedMemory memory;
    cl_command_queue queue;
    OwnedEvent last_use;

    /// A queue runs in order, so only another queue has to wait for the last use.
    bool serves(cl_command_queue wanting, const Allocation::Shape& wanted) const {
      if (shape != wanted) return false;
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
