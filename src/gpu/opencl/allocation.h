#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

#include "gpu/opencl/api.h"
#include "gpu/texture.h"

namespace velantor::opencl {

/// The device memory behind a texture or a buffer.
///
/// The first write into new memory costs as much as fifteen passes over it, so work memory goes back to a pool when it
/// is dropped, and serves the next request of its shape.
class Allocation {
 public:
  struct Shape {
    cl_context context;
    cl_mem_flags flags;
    std::size_t bytes;
    TextureDesc image;  ///< Of size 0 for a buffer.

    /// An image has to be the same; a buffer may be up to twice as long.
    bool can_stand_in_for(const Shape& wanted) const {
      return context == wanted.context && flags == wanted.flags && image == wanted.image && bytes >= wanted.bytes &&
             bytes / 2 <= wanted.bytes;
    }
  };

  /// Memory that never enters the pool.
  explicit Allocation(OwnedMemory memory) : memory_(std::move(memory)) {}
  /// Memory from the pool, or else from `create`, which throws when it fails.
  Allocation(cl_command_queue queue, Shape shape, const std::function<OwnedMemory()>& create);
  ~Allocation();

  cl_mem get() const { return memory_.get(); }
  /// The handle for a launch on `queue`. Memory that has served a second queue is not pooled, because the pool knows
  /// of pending work on only one.
  cl_mem use_on(cl_command_queue queue);

 private:
  OwnedMemory memory_;
  OwnedQueue queue_;  ///< Empty unless the memory is the pool's.
  Shape shape_{};
  std::atomic<bool> shared_ = false;
};

/// CL_MEM_ALLOC_HOST_PTR while shared memory is preferred, else 0.
cl_mem_flags placement_flags();

}  // namespace velantor::opencl
