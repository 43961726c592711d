#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class QImage;

namespace velantor {

/// A picture of four floats a pixel (R, G, B, A), rows from the top and without gaps. A render may leave colours
/// outside 0..1, and its alpha means nothing.
class RgbaBuffer {
 public:
  static constexpr std::size_t channels = 4;

  /// The values start undefined.
  RgbaBuffer(std::size_t width, std::size_t height);

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  std::span<float> values() { return {values_.get(), width_ * height_ * channels}; }
  std::span<const float> values() const { return {values_.get(), width_ * height_ * channels}; }

  /// Two snapshots show the same picture exactly when their serials are equal, whichever processors made them.
  std::uint64_t serial() const { return serial_; }
  void set_serial(std::uint64_t serial) { serial_ = serial; }
  static std::uint64_t next_serial();

  /// Takes the pixels of an RGB888 picture of the same size, opaque.
  void read(const QImage& image);
  /// An RGB888 picture of the values, clamped and truncated. Throws `std::bad_alloc`.
  QImage to_image() const;

 private:
  std::size_t width_;
  std::size_t height_;
  std::unique_ptr<float[]> values_;
  std::uint64_t serial_ = 0;
};

/// A picture that never changes, so that any thread may read it for as long as it likes. Let go of it early: its
/// memory then serves a later render.
using RgbaSnapshot = std::shared_ptr<const RgbaBuffer>;

}  // namespace velantor
