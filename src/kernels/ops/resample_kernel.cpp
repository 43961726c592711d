/*
 * Picks the kernel function for an interpolation mode by using the mode as an index, so the table
 * must keep the order of the enum.
 */
#include "kernels/ops/resample_kernel.h"

#include <array>

namespace velantor {
namespace {

/// By `VLTR_InterpolationMode`.
constexpr std::array entry_points{"kernel_bilinear", "kernel_bicubic", "kernel_smooth_bicubic", "kernel_box_average"};

}  // namespace

// `at` throws std::out_of_range for a mode beyond the table, before the base class is constructed.
ResampleKernel::ResampleKernel(const void* command_queue, Texture source, Texture destination,
                               VLTR_InterpolationMode interpolation, bool wait_until_completed,
                               std::string library_path)
    : Kernel(command_queue, entry_points.at(interpolation), std::move(source), std::move(destination),
             wait_until_completed, std::move(library_path)) {}

}  // namespace velantor
