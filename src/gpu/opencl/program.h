#pragma once

#include <string>

#include "gpu/opencl/api.h"

// Builds, and the reading and writing of their files, take turns across all threads.
namespace velantor::opencl {

/// The hash of the source and that of the device's name.
std::string cache_file_name(const Context& context, const std::string& source);
bool has_cache(const Context& context, const std::string& source);
/// Builds the source and stores the binary. False when the file cannot be written.
bool compile(const Context& context, const std::string& source);
/// The stored binary, or when the driver rejects it or there is none, the source, which is then stored.
OwnedProgram make_program(const Context& context, const std::string& source, const std::string& kernel_name);

/// The program with an entry point, made once for each context and kept until the process ends.
cl_program get_program(const Context& context, const std::string& library_path, const std::string& kernel_name);
/// Makes `get_program` give a program that is built from the embedded source and is not stored.
void build_embedded_program(const Context& context);

/// The value of `VLTR_RUN` in the programs of the device.
std::size_t run_length(const Context& context);

}  // namespace velantor::opencl
