#pragma once

#include <string>
#include <vector>

#include "gpu/command_encoder.h"
#include "gpu/opencl/api.h"

namespace velantor::opencl {

/// An entry point with its arguments. Each has a kernel object of its own, so launches need no lock.
class CommandEncoder final : public velantor::CommandEncoder {
 public:
  CommandEncoder(const void* command_queue, std::string name, const std::string& library_path);

  std::size_t get_max_work_group_size() const override;
  void set_bytes(const void* data, std::size_t size, int index) override;
  void set(const Texture& texture, int index) override;
  void set(const Memory& memory, int index) override;

  /// From here on an argument that is not set again fails the launch, instead of keeping the value of the last one.
  void forget_arguments();
  void enqueue(const ComputeSize& size, bool wait);
  const std::string& name() const { return name_; }

 private:
  void set_object(Allocation* allocation, const char* kind, int index);
  [[noreturn]] void refuse(const std::string& what, int index, const std::string& detail = {}) const;

  Context context_;
  std::string name_;
  OwnedKernel kernel_;
  std::vector<bool> is_set_;
};

}  // namespace velantor::opencl
