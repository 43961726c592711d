/*
 * Forwards cache lookups and builds of kernel programs to the opencl functions, with a Context
 * made anew from the object's command queue for each call.
 */
#include "gpu/gpu_library_cache.h"

#include "gpu/opencl/program.h"

namespace velantor {

bool GPULibraryCache::has_cache(const std::string& source) const {
  return opencl::has_cache(opencl::Context(get_command_queue()), source);
}

bool GPULibraryCache::compile(const std::string& source) const {
  return opencl::compile(opencl::Context(get_command_queue()), source);
}

void GPULibraryCache::build_without_cache() const {
  opencl::build_embedded_program(opencl::Context(get_command_queue()));
}

}  // namespace velantor
