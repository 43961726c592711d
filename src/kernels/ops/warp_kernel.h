#pragma once

#include <string>

#include "gpu/kernel.h"
#include "gpu/warp.h"

namespace velantor {

/// Bends an image by a perspective transform, over opaque black. It cannot work in place.
class WarpKernel : public Kernel {
 public:
  WarpKernel(const void* command_queue, const states::Warp& warp, Texture source = {}, Texture destination = {},
             bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : Kernel(command_queue, "kernel_warp", std::move(source), std::move(destination), wait_until_completed,
               std::move(library_path)),
        matrix_(MemoryHolder::Make(command_queue, warp.get_matrix().data(), sizeof(states::Warp::Matrix))) {}

  void setup(CommandEncoder& encoder) override { encoder.set(matrix_, 2); }

 private:
  Memory matrix_;
};

}  // namespace velantor
