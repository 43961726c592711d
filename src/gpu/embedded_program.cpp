/*
 * Copies the kernel source embedded at build time into a string and hashes it, and looks up and
 * prints the folder for built programs.
 */
#include "gpu/embedded_program.h"

#include <iostream>
#include <iterator>

#include "base/folders.h"
#include "base/hash.h"

namespace velantor {
namespace {

constexpr unsigned char program[] = {
#include "program.inc"
};

}  // namespace

std::uint64_t embeddedKernelSource(std::string& text) {
  text.assign(std::begin(program), std::end(program));
  return fnv1a(text);
}

std::string gpuCachePath() {
  std::string folder = gpuCacheFolder();
  std::cout << folder + '\n' << std::flush;
  return folder;
}

}  // namespace velantor
