#pragma once

#include <cstdint>

#include "gpu/memory.h"
#include "kernels/ops/plane_size.h"

namespace velantor {

/// The grain of a whole negative, of which only what a picture reads is stored, and of that only a band of rows at a
/// time.
///
/// The field has millions of texels whatever the size of the picture, and each pixel reads 3 x 3 of them. Along an axis
/// on which those do not touch, as in a thumbnail, three texels are stored for each pixel.
class GrainField {
 public:
  /// Passed to kernels as it lies in memory.
  struct Axis {
    std::int32_t texels;
    std::int32_t stored;
    float step;  ///< Texels from one pixel to the next.
    std::uint32_t sparse;
  };

  /// Stored rows, from `first` to before `end`.
  struct Rows {
    std::int32_t first;
    std::int32_t end;

    std::int32_t count() const { return end - first; }
  };

  /// The picture shows the top left 1 / `magnification` of the field. Room is made for the stored rows that the
  /// picture's rows `pixel_rows` read; without them, for all.
  GrainField(const void* command_queue, PlaneSize size, PlaneSize picture, float magnification);
  GrainField(const void* command_queue, PlaneSize size, PlaneSize picture, float magnification, Rows pixel_rows);

  const Axis& across() const { return across_; }
  const Axis& down() const { return down_; }
  /// Of all rows, not only of those held.
  PlaneSize stored_size() const { return {across_.stored, down_.stored}; }
  const Rows& rows() const { return rows_; }
  /// The rows held, one after the other.
  const Memory& texels() const { return texels_; }

  /// The stored rows that the picture's rows read.
  static Rows rows_read(const Axis& down, Rows pixel_rows);
  /// Rows of the picture to lay grain on at a time, so that the field of such a band takes about `budget` bytes. A band
  /// is never so low that the rows that its field is worked out from reach into the band above the one before it.
  static std::int32_t band_rows(PlaneSize size, PlaneSize picture, float magnification, std::size_t budget);

 private:
  Axis across_;
  Axis down_;
  Rows rows_;
  Memory texels_;
};

}  // namespace velantor
