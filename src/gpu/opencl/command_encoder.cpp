/*
 * Binds arguments to one kernel object and launches it over a grid on the queue it was made for.
 * The setters record in is_set_ which indices the driver has accepted, and enqueue refuses to
 * launch while one is still open. Failures surface as exceptions that carry the kernel's name.
 */
#include "gpu/opencl/command_encoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "gpu/opencl/allocation.h"
#include "gpu/opencl/program.h"

namespace velantor::opencl {

// Members are initialised in the order of their declaration, so the kernel is looked up with
// name_, which by then holds the string moved out of the parameter. The program stays with
// get_program and is not owned here.
CommandEncoder::CommandEncoder(const void* command_queue, std::string name, const std::string& library_path)
    : context_(command_queue),
      name_(std::move(name)),
      kernel_(clCreateKernel(get_program(context_, library_path, name_), name_.c_str(), nullptr)) {
  if (!kernel_) throw std::runtime_error("Unable to create kernel for: " + name_);
  cl_uint count = 0;
  clGetKernelInfo(kernel_.get(), CL_KERNEL_NUM_ARGS, sizeof count, &count, nullptr);
  is_set_.resize(count);
}

void CommandEncoder::forget_arguments() { is_set_.assign(is_set_.size(), false); }

std::size_t CommandEncoder::get_max_work_group_size() const {
  // A failed query leaves the size at 1.
  std::size_t size = 1;
  clGetKernelWorkGroupInfo(kernel_.get(), context_.device, CL_KERNEL_WORK_GROUP_SIZE, sizeof size, &size, nullptr);
  return size;
}

void CommandEncoder::set_bytes(const void* data, std::size_t size, int index) {
  if (!data) refuse("the memory object", index);
  // OpenCL copies the bytes during this call, so the caller may reuse its memory at once.
  const cl_int status = clSetKernelArg(kernel_.get(), index, size, data);
  if (status != CL_SUCCESS) refuse("bytes", index, ", error code: " + std::to_string(status));
  is_set_.at(index) = true;
}

void CommandEncoder::set(const Texture& texture, int index) {
  set_object(texture ? &texture->get_allocation() : nullptr, "the texture buffer", index);
}

void CommandEncoder::set(const Memory& memory, int index) {
  set_object(memory ? &memory->get_allocation() : nullptr, "the memory object", index);
}

void CommandEncoder::set_object(Allocation* allocation, const char* kind, int index) {
  if (!allocation) refuse("the memory object", index);
  const cl_mem memory = allocation->use_on(context_.queue);
  // A memory argument is passed as the address of its handle, with the size of the handle and not
  // of the buffer.
  if (clSetKernelArg(kernel_.get(), index, sizeof(cl_mem), &memory) != CL_SUCCESS) refuse(kind, index);
  is_set_.at(index) = true;
}

void CommandEncoder::refuse(const std::string& what, int index, const std::string& detail) const {
  throw std::runtime_error("Unable to pass to kernel " + name_ + " " + what + " at index: " + std::to_string(index) +
                           detail);
}

void CommandEncoder::enqueue(const ComputeSize& size, bool wait) {
  const std::array grid{size.grid.width, size.grid.height, size.grid.depth};
  const std::array block{size.block.width, size.block.height, size.block.depth};
  // The last axis longer than 1 decides the count: 640x480x1 runs in 2 dimensions, 256x1x1 in 1,
  // and 64x1x4 in 3.
  const cl_uint dimensions = grid[2] > 1 ? 3 : grid[1] > 1 ? 2 : 1;
  const auto check = [this](cl_int status, const char* failure) {
    if (status != CL_SUCCESS) throw std::runtime_error(failure + name_ + " error code: " + std::to_string(status));
  };

  if (std::ranges::count(is_set_, false) > 0) check(CL_INVALID_KERNEL_ARGS, "Unable to enqueue kernel: ");
  cl_event event = nullptr;
  check(clEnqueueNDRangeKernel(context_.queue, kernel_.get(), dimensions, nullptr, grid.data(), block.data(), 0,
                               nullptr, wait ? &event : nullptr),
        "Unable to enqueue kernel: ");
  // Without a wait the event stays null and nothing is released.
  const OwnedEvent completion(event);
  if (wait) check(clWaitForEvents(1, &event), "Unable to waiting execution of kernel: ");
}

}  // namespace velantor::opencl
