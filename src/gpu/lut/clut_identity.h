/*
 * Declares one class template for identity curves, tiles and cubes. The constructor makes and
 * fills the texture, and the getters return what it stored. A kernel that later writes into a
 * cube's texture leaves the table stale until `update_table` is called.
 */
#pragma once

#include <cstddef>
#include <string>

#include "gpu/lut/clut.h"

namespace velantor {

/// A LUT that maps every colour to itself, until a kernel writes something else into its texture.
template <CLut::Type type>
class CLutIdentity final : public CLut {
 public:
  // The flag and the library path apply to the launch that fills the texture, not to the one that
  // builds a cube's table.
  CLutIdentity(const void* command_queue, const Options& options, bool wait_until_completed = false,
               const std::string& library_path = {});
  CLutIdentity(const void* command_queue, std::size_t size, bool wait_until_completed = false,
               const std::string& library_path = {})
      : CLutIdentity(command_queue, Options{size}, wait_until_completed, library_path) {}

  const Texture& get_texture() const override { return texture_; }
  // The size asked for, which need not be the texture's width: tiles of size 64 lie in a texture
  // 512 wide.
  std::size_t get_lut_size() const override { return size_; }
  Type get_lut_type() const override { return type; }

 private:
  std::size_t size_;
  Texture texture_;
};

using CLut1DIdentity = CLutIdentity<CLut::Type::lut_1d>;
using CLut2DIdentity = CLutIdentity<CLut::Type::lut_2d>;
using CLut3DIdentity = CLutIdentity<CLut::Type::lut_3d>;

}  // namespace velantor
