/*
 * Runs a window operation as two one-dimensional passes, with a work texture between them, so that
 * neither pass reads the texture it writes.
 */
#include "kernels/ops/morph_kernel.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kernels/ops/work_texture.h"

namespace velantor {
namespace {

constexpr int max_iterations = 64;
constexpr std::array<std::int32_t, 2> along_row{1, 0};
constexpr std::array<std::int32_t, 2> along_column{0, 1};

}  // namespace

// A negative `iterations` is let through: the loop in process() then launches nothing and the
// destination keeps its content.
MorphKernel::MorphKernel(const void* command_queue, std::string kernel_name, Texture source, Texture destination,
                         int size, int iterations, bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, std::move(kernel_name), std::move(source), std::move(destination), wait_until_completed,
             std::move(library_path)),
      size_(std::clamp(size, 0, max_size)),
      iterations_(std::min(iterations, max_iterations)) {}

void MorphKernel::process() {
  const Texture& destination = get_destination();
  const Texture between = make_work_texture(*this, destination);
  for (int i = 0; i < iterations_; ++i) {
    // Only the first pass reads the source. Two iterations go source, between, destination,
    // between, destination.
    launch(between, i == 0 ? get_source() : destination, between, size_, along_row);
    launch(destination, between, destination, size_, along_column);
  }
}

}  // namespace velantor
