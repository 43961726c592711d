#include "gpu/opencl/api.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace velantor::opencl {

Context::Context(const void* command_queue) : queue(as_queue(command_queue)) {
  if (clGetCommandQueueInfo(queue, CL_QUEUE_DEVICE, sizeof device, &device, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL the device");
  }
  if (clGetCommandQueueInfo(queue, CL_QUEUE_CONTEXT, sizeof context, &context, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL context");
  }
}

void check(cl_int status, const std::string& call) {
  if (status != CL_SUCCESS) {
    throw std::runtime_error("opencl call returned error " + std::to_string(status) + " in " + call);
  }
}

std::string device_text(cl_device_id device, cl_device_info what) {
  std::array<char, 10000> text{};
  std::array<char, 64> call{};
  std::snprintf(call.data(), call.size(), "GetDeviceInfo(clDeviceID,0x%X, %zu,buffer,0)", what, text.size());
  check(clGetDeviceInfo(device, what, text.size(), text.data(), nullptr), call.data());
  return text.data();
}

}  // namespace velantor::opencl
