/*
 * Makes a texture of the requested type and has a kernel write the identity into it. The type is
 * settled at compile time, and the branches share `fill`, which creates the texture before
 * launching on it. Only the cube goes on to build a lookup table.
 */
#include "gpu/lut/clut_identity.h"

#include <cmath>

#include "gpu/function.h"

namespace velantor {

template <CLut::Type type>
CLutIdentity<type>::CLutIdentity(const void* command_queue, const Options& options, bool wait_until_completed,
                                 const std::string& library_path)
    : size_(options.size) {
  const auto fill = [&](TextureDesc desc, const char* kernel_name, auto... arguments) {
    desc.pixel_format = options.pixel_format;
    texture_ = desc.make(command_queue);
    Function(command_queue, kernel_name, wait_until_completed, library_path).launch(texture_, texture_, arguments...);
  };

  if constexpr (type == Type::lut_1d) {
    fill({.width = size_, .height = 1, .type = TextureDesc::Type::i1d}, "kernel_make1DLut");
  } else if constexpr (type == Type::lut_2d) {
    // The tiles form a square of level × level, so the size has to be a perfect square. Size 64
    // gives level 8 and a side of 512, which is 8 tiles of 64 texels.
    const auto level = static_cast<std::size_t>(std::sqrt(size_));
    const std::size_t side = level * level * level;
    fill({.width = side, .height = side}, "kernel_make2DLut", static_cast<int>(level));
  } else {
    fill({.width = size_, .height = size_, .depth = size_, .type = TextureDesc::Type::i3d}, "kernel_make3DLut");
    // Has to follow the fill, because the table is computed from the texels.
    update_table();
  }
}

// The constructor is defined in this source file, so each type in use needs its instantiation
// here. A Hald LUT has none and would fail to link.
template class CLutIdentity<CLut::Type::lut_1d>;
template class CLutIdentity<CLut::Type::lut_2d>;
template class CLutIdentity<CLut::Type::lut_3d>;

}  // namespace velantor
