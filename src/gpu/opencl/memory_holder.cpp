/*
 * Creates, adopts or wraps OpenCL buffers and copies their contents back to the host. The Make and
 * Wrap functions end in a MemoryHolder that owns its Allocation but merely borrows the command
 * queue, which must therefore outlive it. Creation failures throw, while reads return an Error.
 */
#include <stdexcept>
#include <string>

#include "gpu/memory.h"
#include "gpu/opencl/allocation.h"

namespace velantor {

Memory MemoryDesc::make(const void* command_queue, const void* data) const {
  // With a nonzero kind, data is the handle of an existing device buffer and the length is read
  // from it. With 0 it is host memory of the given length, or null for a buffer without initial
  // contents.
  return kind != 0 ? MemoryHolder::Make(command_queue, data)
                   : MemoryHolder::Make(command_queue, data, length, mem_flags);
}

Memory MemoryHolder::Make(const void* command_queue, const void* data, std::size_t length, std::uint32_t mem_flags) {
  const opencl::Context context(command_queue);
  cl_mem_flags flags = CL_MEM_READ_WRITE | opencl::placement_flags();
  if (data) {
    flags |= CL_MEM_COPY_HOST_PTR;
  } else if (mem_flags & TextureDesc::no_host_access) {
    // Reading such a buffer back through get_contents or finish_on_host fails with ErrorCode::io,
    // as OpenCL refuses host reads of it.
    flags |= CL_MEM_HOST_NO_ACCESS;
  }
  // The lambda refers to locals of this function, so it must not be called after Make has
  // returned.
  const auto create = [&] {
    opencl::OwnedMemory buffer(clCreateBuffer(context.context, flags, length, const_cast<void*>(data), nullptr));
    if (!buffer) throw std::runtime_error("Device memory could not be allocated with size: " + std::to_string(length));
    return buffer;
  };
  auto allocation = data ? std::make_unique<opencl::Allocation>(create())
                         : std::make_unique<opencl::Allocation>(
                               context.queue, opencl::Allocation::Shape{context.context, flags, length}, create);
  return Memory(new MemoryHolder(command_queue, length, std::move(allocation)));
}

Memory MemoryHolder::Make(const void* command_queue, std::size_t length) {
  return Make(command_queue, nullptr, length);
}

Memory MemoryHolder::Make(const void* command_queue, const void* device_buffer) {
  const cl_mem buffer = opencl::as_memory(device_buffer);
  cl_mem_object_type type = 0;
  if (clGetMemObjectInfo(buffer, CL_MEM_TYPE, sizeof type, &type, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Device memory could not bind with device handler object");
  }
  // An image is a cl_mem as well, but the buffer commands used by this class do not accept one.
  if (type != CL_MEM_OBJECT_BUFFER) throw std::runtime_error("Device memory is not a memory object");
  std::size_t length = 0;
  if (clGetMemObjectInfo(buffer, CL_MEM_SIZE, sizeof length, &length, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Device memory could not get memory size");
  }
  // The caller keeps its own reference; this one is for OwnedMemory to release. It is taken after
  // the checks, so a throw from them leaves the count unchanged.
  clRetainMemObject(buffer);
  return Memory(
      new MemoryHolder(command_queue, length, std::make_unique<opencl::Allocation>(opencl::OwnedMemory(buffer))));
}

Memory MemoryHolder::Wrap(const void* command_queue, void* host_memory, std::size_t length) {
  const opencl::Context context(command_queue);
  // The buffer uses the host memory itself and does not copy it, so that memory must stay valid as
  // long as the holder. What kernels write is sure to be visible there only after finish_on_host.
  opencl::OwnedMemory buffer(
      clCreateBuffer(context.context, CL_MEM_READ_WRITE | CL_MEM_USE_HOST_PTR, length, host_memory, nullptr));
  if (!buffer) throw std::runtime_error("Device memory could not be allocated with size: " + std::to_string(length));
  return Memory(new MemoryHolder(command_queue, length, std::make_unique<opencl::Allocation>(std::move(buffer))));
}

MemoryHolder::MemoryHolder(const void* command_queue, std::size_t length,
                           std::unique_ptr<opencl::Allocation> allocation)
    : command_queue_(command_queue), length_(length), allocation_(std::move(allocation)) {}

MemoryHolder::~MemoryHolder() = default;

void* MemoryHolder::get_memory() const { return allocation_->get(); }

Error MemoryHolder::get_contents(void* buffer, std::size_t length) const {
  // A buffer of 1000 bytes for a memory of 1024 is refused before anything is written. In a larger
  // one the bytes past length_ are left alone.
  if (length < length_) return Error(ErrorCode::bad_request, "Buffer length not enough to copy memory object");
  const cl_int status = clEnqueueReadBuffer(opencl::as_queue(command_queue_), allocation_->get(), CL_TRUE, 0, length_,
                                            buffer, 0, nullptr, nullptr);
  return status == CL_SUCCESS ? Error() : Error(ErrorCode::io, "Memory could not be read");
}

Error MemoryHolder::finish_on_host() const {
  const cl_command_queue queue = opencl::as_queue(command_queue_);
  cl_int status = CL_SUCCESS;
  // The blocking map is what brings the device's results into memory given to Wrap; the mapped
  // pointer itself is needed only to unmap it again.
  void* mapped =
      clEnqueueMapBuffer(queue, allocation_->get(), CL_TRUE, CL_MAP_READ, 0, length_, 0, nullptr, nullptr, &status);
  if (status != CL_SUCCESS) return Error(ErrorCode::io, "Memory could not be read");
  status = clEnqueueUnmapMemObject(queue, allocation_->get(), mapped, 0, nullptr, nullptr);
  // Unmapping is just another queued command, so the queue is drained before the host goes on.
  if (status == CL_SUCCESS) status = clFinish(queue);
  return status == CL_SUCCESS ? Error() : Error(ErrorCode::io, "Memory could not be read");
}

Error MemoryHolder::get_contents(std::vector<std::uint8_t>& buffer) const {
  buffer.resize(length_);
  return get_contents(buffer.data(), buffer.size());
}

}  // namespace velantor
