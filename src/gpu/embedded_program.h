#pragma once

#include <cstdint>
#include <string>

namespace velantor {

/// Makes `text` the OpenCL C source of all kernels and returns its hash.
std::uint64_t embeddedKernelSource(std::string& text);

/// The name of the embedded program, which is empty.
inline std::string defaultGpuLibraryName() { return {}; }

/// The folder of the built programs. Each call also prints it to standard output.
std::string gpuCachePath();

}  // namespace velantor
