/*
 * Rebuilds a cube's lookup table from its texture with a kernel; an empty texture or one of
 * another type leaves the table untouched.
 */
#include "gpu/lut/clut.h"

#include "gpu/function.h"

namespace velantor {

void CLut::update_table() {
  const Texture& cube = get_texture();
  if (!cube || cube->get_type() != TextureDesc::Type::i3d) return;
  const std::size_t entries = cube->get_width() * cube->get_height() * cube->get_depth();
  // One float4 more than there are texels: a cube of edge 2 gets 1 + 8 = 9.
  table_ = MemoryHolder::Make(cube->get_command_queue(), (1 + entries) * sizeof(math::float4));
  Function(cube->get_command_queue(), "kernel_make_lut_table").launch(cube, cube, table_);
}

}  // namespace velantor
