/*
 * Turns kernel source into built OpenCL programs, keeping one for each context in memory and the
 * binaries in files. get_program looks in the map first, then make_program tries the stored binary
 * and falls back to a build from source, which it stores for the next run. A binary counts only
 * when it matches the checksum beside it. Locks are taken in a fixed order: programs_mutex, then
 * build_mutex, then the file lock.
 */
#include "gpu/opencl/program.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "base/files.h"
#include "base/hash.h"
#include "base/never_destroyed.h"
#include "gpu/embedded_program.h"

namespace velantor::opencl {
namespace {

constexpr const char* build_options =
    "-cl-std=CL2.0 -cl-kernel-arg-info -cl-unsafe-math-optimizations -cl-single-precision-constant";

std::mutex build_mutex;

/// Taken before `build_mutex`.
std::mutex programs_mutex;

std::map<cl_context, OwnedProgram>& programs() {
  static auto& programs = never_destroyed<std::map<cl_context, OwnedProgram>>();
  return programs;
}

std::string device_name(const Context& context) {
  std::array<char, 1024> name{};
  if (clGetDeviceInfo(context.device, CL_DEVICE_NAME, name.size(), name.data(), nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL device info");
  }
  return name.data();
}

std::string cache_file(const Context& context, const std::string& source) {
  return gpuCachePath() + "/" + cache_file_name(context, source);
}

/// The file of a program, held while it is built or loaded. A driver keeps what it builds in a cache of its own, which
/// the processes of a user share, and PoCL ends a process whose build meets an entry that another is still writing, as
/// two editors that start at once on a new machine would. The folder of the stored programs is the user's too, so a
/// lock there makes such processes take turns.
struct LockedCacheFile {
  std::string path;
  FileLock lock;

  // The path is declared before the lock, whose name is derived from it: a path of cache/1f_ab
  // gives cache/build.lock. The lock thus covers the whole folder and not a single program.
  // cache_file puts in a slash, so rfind finds one.
  LockedCacheFile(const Context& context, const std::string& source)
      : path(cache_file(context, source)), lock(path.substr(0, path.rfind('/')) + "/build.lock") {}
};

// Going through u8string makes the path read as UTF-8 on every platform; on Windows a plain string
// would be taken in the system's code page.
std::filesystem::path native(const std::string& path) { return std::u8string(path.begin(), path.end()); }

cl_int build(const Context& context, cl_program program) {
  // Kernels see the run length as a macro, so a CPU device builds with -DVLTR_RUN=16 and a GPU
  // with -DVLTR_RUN=1.
  const std::string options = std::string(build_options) + " -DVLTR_RUN=" + std::to_string(run_length(context));
  return clBuildProgram(program, 1, &context.device, options.c_str(), nullptr, nullptr);
}

/// `purpose` goes into the text of a failure.
OwnedProgram build_source(const Context& context, const std::string& source, const std::string& purpose = {}) {
  const char* text = source.data();
  const std::size_t length = source.size();
  OwnedProgram program(clCreateProgramWithSource(context.context, 1, &text, &length, nullptr));
  if (!program) throw std::runtime_error("Unable to create OpenCL program from exampleKernel.cl");

  const cl_int status = build(context, program.get());
  if (status == CL_SUCCESS) return program;

  std::size_t size = 0;
  clGetProgramBuildInfo(program.get(), context.device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size);
  std::string log(size, '\0');
  clGetProgramBuildInfo(program.get(), context.device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr);
  // The reported size counts the terminating null, so a size of 120 usually leaves 119 characters
  // here, while the message below still prints 120.
  log.resize(std::strlen(log.c_str()));
  diagnostic_log("OpenCL Function build Error[%i]: %s", status, log.c_str());
  throw std::runtime_error("Unable to build OpenCL program from: '" + purpose + ": \n[" + std::to_string(size) + "] " +
                           log);
}

/// Empty when the driver rejects the binary.
OwnedProgram build_binary(const Context& context, const std::string& binary) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(binary.data());
  const std::size_t length = binary.size();
  OwnedProgram program(
      clCreateProgramWithBinary(context.context, 1, &context.device, &length, &bytes, nullptr, nullptr));
  // A program made from a binary also has to be built before kernels can be created from it.
  if (!program || build(context, program.get()) != CL_SUCCESS) return nullptr;
  return program;
}

std::string binary_of(cl_program program) {
  cl_uint devices = 0;
  if (clGetProgramInfo(program, CL_PROGRAM_NUM_DEVICES, sizeof devices, &devices, nullptr) != CL_SUCCESS || !devices) {
    throw std::runtime_error("Unable to get CL_PROGRAM_NUM_DEVICES");
  }
  // OpenCL answers the next two queries with one entry for each device of the program. There is
  // room for one, which fits contexts made for a single device; with more, the query fails and
  // this throws.
  std::size_t size = 0;
  if (clGetProgramInfo(program, CL_PROGRAM_BINARY_SIZES, sizeof size, &size, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get CL_PROGRAM_BINARY_SIZES");
  }
  std::string binary(size, '\0');
  // The query wants an array of pointers to write through, hence the address of the pointer and
  // the size of a pointer.
  char* bytes = binary.data();
  if (clGetProgramInfo(program, CL_PROGRAM_BINARIES, sizeof bytes, &bytes, nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get CL_PROGRAM_BINARIES");
  }
  return binary;
}

// A driver may end the process over a damaged binary instead of rejecting it, so its hash is kept beside it.
std::string checksum_file(const std::string& path) { return path + ".sum"; }

std::string checksum(const std::string& binary) { return std::to_string(fnv1a(binary)); }

/// Empty when the file is missing or is not known to be what was stored.
std::string read_binary(const std::string& path) {
  const std::string binary = read_file(path).value_or("");
  // A missing checksum file compares unequal to any text, so a binary without one is treated like
  // a missing binary.
  return read_file(checksum_file(path)) == checksum(binary) ? binary : "";
}

bool store(cl_program program, const std::string& path) {
  const std::string binary = binary_of(program);
  // If the process stops between the two writes, the new checksum stands beside the old binary.
  // They do not match, and the next read falls back to the source.
  Error error = replace_file(checksum_file(path), checksum(binary));
  if (!error) error = replace_file(path, binary);
  if (error) diagnostic_log("OpenCL program cache: %s", error.message().c_str());
  return !error;
}

std::string embedded_source(const std::string& kernel_name) {
  std::string source;
  embeddedKernelSource(source);
  if (source.empty()) throw std::runtime_error("Could not find embedded opencl source code for '" + kernel_name + "'");
  return source;
}

}  // namespace

std::size_t run_length(const Context& context) {
  constexpr std::size_t cpu_lanes = 16;
  cl_device_type type = 0;
  clGetDeviceInfo(context.device, CL_DEVICE_TYPE, sizeof type, &type, nullptr);
  // A device that reports both types counts as a GPU, and a failed query leaves 0; both give 1.
  return (type & CL_DEVICE_TYPE_CPU) && !(type & CL_DEVICE_TYPE_GPU) ? cpu_lanes : 1;
}

std::string cache_file_name(const Context& context, const std::string& source) {
  std::array<char, 64> name{};
  // Hashes of 0x1f and 0xab give 000000000000001f_ab. The device's name is part of it because a
  // binary fits only the kind of device it was built for.
  std::snprintf(name.data(), name.size(), "%016" PRIx64 "_%" PRIx64, fnv1a(source), fnv1a(device_name(context)));
  return name.data();
}

bool has_cache(const Context& context, const std::string& source) {
  // The file is read and checked in full, so a damaged binary counts as absent.
  return !read_binary(cache_file(context, source)).empty();
}

bool compile(const Context& context, const std::string& source) {
  const std::lock_guard lock(build_mutex);
  const LockedCacheFile file(context, source);
  // This builds even when a binary is already stored, and replaces it. The program is released
  // afterwards and does not reach get_program's map.
  return store(build_source(context, source).get(), file.path);
}

OwnedProgram make_program(const Context& context, const std::string& source, const std::string& kernel_name) {
  const std::lock_guard lock(build_mutex);
  const LockedCacheFile file(context, source);
  const std::string& path = file.path;
  if (const std::string binary = read_binary(path); !binary.empty()) {
    if (OwnedProgram program = build_binary(context, binary)) return program;
    std::error_code ignored;
    // A failure to remove is ignored, since the store below replaces the file anyway.
    std::filesystem::remove(native(path), ignored);
  }
  // The purpose starts with the quote that closes the one opened in the message: for a kernel
  // named blur the text reads from: '' on: blur.
  OwnedProgram program = build_source(context, source, "' on: " + kernel_name);
  // A failed store is logged and otherwise ignored, as the program itself is usable.
  store(program.get(), path);
  return program;
}

cl_program get_program(const Context& context, const std::string& library_path, const std::string& kernel_name) {
  if (library_path != defaultGpuLibraryName()) {
    throw std::runtime_error("could not find embedded opencl code for '" + library_path +
                             "' error: kernel source is not found");
  }
  const std::lock_guard lock(programs_mutex);
  // The program holds on to its context, so the handle used as key cannot be given to a new
  // context while the entry exists. When make_program throws, the entry stays null and the next
  // call tries again.
  OwnedProgram& program = programs()[context.context];
  if (!program) program = make_program(context, embedded_source(kernel_name), kernel_name);
  return program.get();
}

void build_embedded_program(const Context& context) {
  // Both locks are already held here, so this must call build_source; make_program would lock
  // build_mutex a second time.
  const std::scoped_lock lock(programs_mutex, build_mutex);
  OwnedProgram& program = programs()[context.context];
  // Nothing happens once the context has a program, so this has an effect only before the first
  // get_program for it.
  if (!program) program = build_source(context, embedded_source({}));
}

}  // namespace velantor::opencl
