#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/vector.h"
#include "gpu/memory.h"
#include "gpu/texture.h"

namespace velantor {

class CLut;

/// A value that a kernel can take as it lies in memory: a number, an enumerator, a vector, an array or a plain record.
/// A `double` or a `size_t` is none, since no kernel takes one.
template <class T>
concept PlainArgument = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_null_pointer_v<T> &&
                        !(std::is_arithmetic_v<T> && sizeof(T) > sizeof(float));

/// Sets the arguments of one entry point and sizes its launch. Every failure throws `std::runtime_error`.
class CommandEncoder {
 public:
  struct Size {
    std::size_t width = 0, height = 1, depth = 1;
    bool operator==(const Size&) const = default;
  };
  struct ComputeSize {
    Size grid;               ///< Work items, in whole groups.
    Size block;              ///< Work items of one group.
    std::size_t groups = 1;  ///< Groups in the x-y plane.
  };

  virtual ~CommandEncoder() = default;

  virtual std::size_t get_max_work_group_size() const = 0;
  /// Each work item takes `run` columns of `size`.
  ComputeSize get_compute_size(Size size, std::size_t run = 1) const;

  virtual void set_bytes(const void* data, std::size_t size, int index) = 0;
  /// An empty pointer throws.
  virtual void set(const Texture& texture, int index) = 0;
  virtual void set(const Memory& memory, int index) = 0;
  /// Binds a 3D LUT to a parameter of the type `Lut3d`.
  void set(const CLut& lut, int index);

  /// A `bool` arrives as a `uint`.
  template <PlainArgument T>
  void set(const T& value, int index) {
    if constexpr (std::is_same_v<T, bool>) {
      set(std::uint32_t{value}, index);
    } else if constexpr (std::is_same_v<T, math::float3>) {
      set(math::float4{value.x, value.y, value.z, 0}, index);
    } else {
      set_bytes(&value, sizeof value, index);
    }
  }

  /// Sets the arguments `index`, `index + 1` and so on.
  template <class... Arguments>
  void set_from(int index, const Arguments&... arguments) {
    (set(arguments, index++), ...);
  }
};

/// All 0 for an empty pointer.
CommandEncoder::Size get_texture_size(const Texture& texture);

}  // namespace velantor
