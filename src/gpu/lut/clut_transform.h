#pragma once

#include <cstddef>
#include <string>

#include "base/stream_space.h"
#include "gpu/lut/clut.h"

namespace velantor {

/// Another LUT, converted to a type and a size. The constructor waits for the result, so any queue may read it.
class CLutTransform final : public CLut {
 public:
  /// A `size` of 0 is the source's. The space and the direction say what the LUT is for and change no entry.
  CLutTransform(const void* command_queue, const CLut& source, Type type, std::size_t size = 0, StreamSpace space = {},
                VLTR_TransformDirection direction = VLTR_None, const std::string& library_path = {});

  const Texture& get_texture() const override { return texture_; }
  std::size_t get_lut_size() const override { return size_; }
  Type get_lut_type() const override { return type_; }
  const StreamSpace& get_space() const { return space_; }
  VLTR_TransformDirection get_direction() const { return direction_; }

 private:
  Type type_;
  std::size_t size_;
  StreamSpace space_;
  VLTR_TransformDirection direction_;
  Texture texture_;
};

}  // namespace velantor
