#pragma once

#include <cstddef>
#include <vector>

#include "gpu/lut/clut.h"
#include "gpu/texture_input.h"

namespace velantor {

/// A LUT of tiles, loaded from a square image: 512 texels a side make a LUT of size 64.
class CLutSquareInput final : public CLut, public TextureInput {
 public:
  explicit CLutSquareInput(const void* command_queue) : TextureInput(command_queue) {}

  const Texture& get_texture() const override { return TextureInput::get_texture(); }
  std::size_t get_lut_size() const override;
  Type get_lut_type() const override { return Type::lut_2d; }
};

/// A cube, loaded from size³ RGBA entries with red fastest. Any queue may read it when the load has returned.
class CLutCubeInput : public CLut, public TextureInput {
 public:
  explicit CLutCubeInput(const void* command_queue) : TextureInput(command_queue) {}

  using TextureInput::load_from_data;
  Error load_from_data(const float* data, std::size_t size);
  Error load_from_data(const std::vector<float>& data, std::size_t size);

  const Texture& get_texture() const override { return TextureInput::get_texture(); }
  std::size_t get_lut_size() const override { return size_; }
  Type get_lut_type() const override { return Type::lut_3d; }

 private:
  Error load_cube(const float* data, std::size_t count, std::size_t size);

  std::size_t size_ = 0;
};

}  // namespace velantor
