#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "processor/processor_host.h"
#include "processor/rgba_buffer.h"

namespace velantor {

/// Holds a photograph and its latest render in host memory, as floats and as 8-bit pictures.
///
/// One thread at a time loads or renders. The getters may be called from any thread, also during a render, and what
/// they return never changes and outlives the processor. Failures go to the host and give false or an empty result.
class ImageProcessor {
 public:
  explicit ImageProcessor(std::shared_ptr<ProcessorHost> host = std::make_shared<ProcessorHost>());
  virtual ~ImageProcessor();

  /// Loads the photograph at its own size. A null picture gives false without a report.
  [[nodiscard]] bool initWithImage(const QImage& image);
  /// Loads the photograph as `cropAndResizeImage` gives it.
  [[nodiscard]] bool cropAndResize(const QImage& image, std::size_t width, std::size_t height);

  std::size_t getWidth() const;
  std::size_t getHeight() const;

  /// The photograph as RGB888. Costs nothing.
  QImage getInputImage() const;
  /// The photograph as floats, converted when asked for and kept only while a caller holds it.
  RgbaSnapshot getInputBuffer() const;

  /// The latest downloaded render; empty before the first, during a download and after a failed one.
  RgbaSnapshot getOutputBuffer() const;
  /// The same as RGB888, converted once for each render; null while that is empty.
  QImage getOutputImage() const;
  QImage copyOutputImage() const;

 protected:
  ProcessorHost& host() const { return *host_; }
  /// Drops everything that was made of the loaded photograph.
  virtual void clearBuffers();
  /// Has `fill` write a buffer that no snapshot shares, and makes that the output. When `fill` throws, there is none.
  void replaceOutput(const std::function<void(RgbaBuffer&)>& fill);

 private:
  struct Allocation;
  class BufferPool;

  bool load(const std::function<QImage()>& picture, QSize size, const Allocation& input, const Allocation& output);
  bool allocate(const Allocation& allocation, QSize size, const std::function<void()>& work) const;
  QImage tagged(QImage image) const;

  std::shared_ptr<ProcessorHost> host_;

  mutable std::mutex mutex_;  ///< Guards the members below.
  std::shared_ptr<BufferPool> pool_;
  QImage input_image_;
  std::uint64_t input_serial_ = 0;
  mutable std::weak_ptr<const RgbaBuffer> input_buffer_;
  RgbaSnapshot output_buffer_;
  mutable QImage output_image_;
};

/// The picture scaled to cover `width` x `height` and cut to that size about its centre, as RGB888.
QImage cropAndResizeImage(const QImage& image, std::size_t width, std::size_t height);

/// The centred rectangle of that size, as RGB888; black where it lies outside the picture.
QImage centerCropImage(const QImage& image, std::size_t width, std::size_t height);

}  // namespace velantor
