#pragma once

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>
#include <CL/cl_ext.h>

#include <memory>
#include <string>
#include <type_traits>

namespace velantor::opencl {

template <auto release>
struct Releaser {
  void operator()(auto handle) const { release(handle); }
};

/// Owns one reference to an OpenCL object.
template <class Handle, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<release>>;

using OwnedContext = Owned<cl_context, clReleaseContext>;
using OwnedQueue = Owned<cl_command_queue, clReleaseCommandQueue>;
using OwnedProgram = Owned<cl_program, clReleaseProgram>;
using OwnedKernel = Owned<cl_kernel, clReleaseKernel>;
using OwnedMemory = Owned<cl_mem, clReleaseMemObject>;
using OwnedEvent = Owned<cl_event, clReleaseEvent>;

inline cl_command_queue as_queue(const void* handle) {
  return static_cast<cl_command_queue>(const_cast<void*>(handle));
}
inline cl_mem as_memory(const void* handle) { return static_cast<cl_mem>(const_cast<void*>(handle)); }

/// A command queue with its device and context.
struct Context {
  /// Throws when the queue is none.
  explicit Context(const void* command_queue);

  cl_command_queue queue;
  cl_device_id device = nullptr;
  cl_context context = nullptr;
};

/// Throws "opencl call returned error ... in `call`" unless the status is success.
void check(cl_int status, const std::string& call);

}  // namespace velantor::opencl
