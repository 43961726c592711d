#pragma once

#include <cstddef>
#include <cstdint>

#include "gpu/memory.h"
#include "gpu/texture.h"

namespace velantor {

/// A colour look-up table on the device.
class CLut {
 public:
  enum class Type : std::int32_t {
    lut_1d = 0,    ///< One curve for each channel.
    lut_2d = 1,    ///< A square of tiles, one for each slice of blue.
    lut_3d = 2,    ///< A cube with red along x, green along y and blue along z.
    lut_hald = 3,  ///< The entries of a cube as the rows of a square.
  };
  struct Options {
    std::size_t size = 0;
    TextureDesc::PixelFormat pixel_format = TextureDesc::PixelFormat::float32;
  };

  virtual ~CLut() = default;

  virtual const Texture& get_texture() const = 0;
  /// The edge of the cube.
  virtual std::size_t get_lut_size() const = 0;
  virtual Type get_lut_type() const = 0;
  std::size_t get_channels() const { return get_texture() ? get_texture()->get_channels() : 0; }

  /// A cube in the form in which kernels look colours up (`Lut3d`); empty for the other types.
  const Memory& get_table() const { return table_; }
  /// Brings the table up to date after a kernel has written into the texture.
  void update_table();

 private:
  Memory table_;
};

}  // namespace velantor
