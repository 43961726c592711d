#include "gpu/command_encoder.h"

#include <algorithm>

#include "gpu/lut/clut.h"

namespace velantor {
namespace {

CommandEncoder::Size block_for(std::size_t max_items) {
  if (max_items > 1024) return {max_items / 32, 32};
  if (max_items > 256) return {max_items / 16, 16};
  const std::size_t width = std::clamp<std::size_t>(max_items, 1, 16);
  return {width, std::max<std::size_t>(max_items / width, 1)};
}

}  // namespace

CommandEncoder::ComputeSize CommandEncoder::get_compute_size(Size size, std::size_t run) const {
  // A group covers no more pixels for its runs: a CPU driver has the private memory of a whole group on one stack.
  Size block = block_for(get_max_work_group_size());
  block.height = std::max<std::size_t>(block.height / run, 1);
  const std::size_t across = (size.width + run * block.width - 1) / (run * block.width);
  const std::size_t down = (size.height + block.height - 1) / block.height;
  return {.grid = {across * block.width, down * block.height, size.depth}, .block = block, .groups = across * down};
}

void CommandEncoder::set(const CLut& lut, int index) { set(lut.get_table(), index); }

CommandEncoder::Size get_texture_size(const Texture& texture) {
  if (!texture) return {0, 0, 0};
  return {texture->get_width(), texture->get_height(), texture->get_depth()};
}

}  // namespace velantor
