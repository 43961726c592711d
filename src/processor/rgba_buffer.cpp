/*
 * Moves pixels between 8-bit RGB images and the float buffer. Both directions go band by band
 * through `for_row_bands`, and a band works out its place in the buffer from its first row alone,
 * so no band depends on another. Serials come from one counter shared by the whole process.
 */
#include "processor/rgba_buffer.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <atomic>
#include <new>

#include "base/parallel.h"

namespace velantor {
namespace {

constexpr std::size_t bytes_per_pixel = 3;

// The binary digits of level / 255 repeat every eight, so the 24 that a float keeps are followed
// by a 1 and the value rounds up, never down. Level 1 is stored slightly above 1/255, and times
// 255.0 it truncates to 1 again.
constexpr auto level_values = [] {
  std::array<float, 256> values{};
  for (std::size_t level = 0; level < values.size(); ++level) values[level] = static_cast<float>(level / 255.0);
  return values;
}();

/// Truncates in double precision, which gives back the level of every entry of `level_values`. NaN is black.
uchar level_of(float value) { return static_cast<uchar>(std::min(std::max(0.0f, value), 1.0f) * 255.0); }

}  // namespace

RgbaBuffer::RgbaBuffer(std::size_t width, std::size_t height)
    : width_(width), height_(height), values_(std::make_unique_for_overwrite<float[]>(width * height * channels)) {}

// The first serial is 1, so the 0 of a new buffer is not one that was handed out.
std::uint64_t RgbaBuffer::next_serial() {
  static std::atomic<std::uint64_t> last = 0;
  return ++last;
}

void RgbaBuffer::read(const QImage& image) {
  for_row_bands(width_, height_, [&](std::size_t first, std::size_t end) {
    float* out = values_.get() + first * width_ * channels;
    for (std::size_t y = first; y < end; ++y) {
      // Image rows may end in padding, so `in` is looked up for each row, while `out` simply runs
      // on.
      const uchar* in = image.constScanLine(static_cast<int>(y));
      for (std::size_t x = 0; x < width_; ++x, in += bytes_per_pixel, out += channels) {
        for (std::size_t channel = 0; channel < bytes_per_pixel; ++channel) out[channel] = level_values[in[channel]];
        out[3] = 1;
      }
    }
  });
}

QImage RgbaBuffer::to_image() const {
  QImage image(static_cast<int>(width_), static_cast<int>(height_), QImage::Format_RGB888);
  // QImage reports a failed allocation by being null.
  if (image.isNull()) throw std::bad_alloc();

  // `bits` may detach the image, so it is called once before the bands start.
  uchar* const bits = image.bits();
  const std::size_t stride = image.bytesPerLine();
  for_row_bands(width_, height_, [&](std::size_t first, std::size_t end) {
    const float* in = values_.get() + first * width_ * channels;
    for (std::size_t y = first; y < end; ++y) {
      uchar* out = bits + y * stride;
      for (std::size_t x = 0; x < width_; ++x, in += channels, out += bytes_per_pixel) {
        for (std::size_t channel = 0; channel < bytes_per_pixel; ++channel) out[channel] = level_of(in[channel]);
      }
    }
  });
  return image;
}

}  // namespace velantor
