/*
 * Reads the device and context of a caller's command queue and turns failed OpenCL status codes
 * into exceptions. Context retains nothing, so its handles stay good only while the caller keeps
 * the queue alive.
 */
#include "gpu/opencl/api.h"

#include <stdexcept>

namespace velantor::opencl {

Context::Context(const void* command_queue) : queue(as_queue(command_queue)) {
  if (clGetCommandQueueInfo(queue, CL_QUEUE_DEVICE, sizeof(cl_device_id), &device, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL the device");
  }
  if (clGetCommandQueueInfo(queue, CL_QUEUE_CONTEXT, sizeof(cl_context), &context, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL context");
  }
}

void check(cl_int status, const std::string& call) {
  if (status != CL_SUCCESS) {
    throw std::runtime_error("opencl call returned error " + std::to_string(status) + " in " + call);
  }
}

}  // namespace velantor::opencl
