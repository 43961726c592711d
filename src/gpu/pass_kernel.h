#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// Copies the source into the destination, bilinearly when their sizes differ.
class PassKernel : public Kernel {
 public:
  explicit PassKernel(const void* command_queue, Texture source = {}, Texture destination = {},
                      bool wait_until_completed = default_wait_until_completed, std::string library_path = {})
      : Kernel(command_queue, "kernel_velantor_pass", std::move(source), std::move(destination), wait_until_completed,
               std::move(library_path)) {}
};

}  // namespace velantor
