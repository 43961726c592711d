/*
 * Ties one entry point to its encoder and launches it. Both forms of `execute` end in a single
 * enqueue, which waits or not according to the command's flag.
 */
#include "gpu/function.h"

#include "gpu/opencl/command_encoder.h"
#include "gpu/opencl/program.h"

namespace velantor {

Function::Function(const void* command_queue, std::string kernel_name, bool wait_until_completed,
                   std::string library_path)
    : Command(command_queue, wait_until_completed),
      library_path_(std::move(library_path)),
      encoder_(std::make_unique<opencl::CommandEncoder>(command_queue, std::move(kernel_name), library_path_)) {}

// Defined here because the header only declares the encoder's type, which `unique_ptr` must see
// whole to delete.
Function::~Function() = default;

void Function::execute(const std::function<CommandEncoder::Size(CommandEncoder&)>& encode) {
  encoder_->forget_arguments();
  // The empty callback keeps the second form from forgetting the arguments just set.
  execute(get_compute_size(encode(*encoder_)), {});
}

void Function::execute(const CommandEncoder::ComputeSize& compute_size,
                       const std::function<void(CommandEncoder&)>& encode) {
  if (encode) {
    encoder_->forget_arguments();
    encode(*encoder_);
  }
  encoder_->enqueue(compute_size, get_wait_completed());
}

std::size_t Function::get_max_work_group_size() const { return encoder_->get_max_work_group_size(); }

CommandEncoder::ComputeSize Function::get_compute_size(CommandEncoder::Size size) const {
  return encoder_->get_compute_size(size);
}

CommandEncoder::ComputeSize Function::in_runs(CommandEncoder::Size pixels) const {
  // With runs of 4 and groups 16 items wide, a row of 1000 pixels takes 16 groups, or 256 items.
  return encoder_->get_compute_size(pixels, opencl::run_length(opencl::Context(get_command_queue())));
}

const std::string& Function::get_name() const { return encoder_->name(); }

}  // namespace velantor
