#pragma once

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "processor/processor_host.h"

namespace velantor {

class ImagePool;

/// Holds a photograph and its latest render in host memory.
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

  /// The photograph as RGB888.
  QImage getInputImage() const;
  /// The latest downloaded render as RGB888; null before the first, during a download and after a failed one.
  QImage getOutputImage() const;
  QImage copyOutputImage() const;

  // The same pictures as four floats a pixel (R, G, B, A), made for each call.
  std::vector<float> getInputBuffer() const;
  std::vector<float> getOutputBuffer() const;

 protected:
  ProcessorHost& host() const { return *host_; }
  /// Drops everything that was made of the loaded photograph.
  virtual void clearBuffers();
  /// Has `fill` write a picture that nobody shares, and makes that the output. When `fill` throws, there is none;
  /// nor when there is no memory for it, which gives false.
  bool replaceOutput(const std::function<void(QImage&)>& fill);

 private:
  struct Allocation;

  bool load(const std::function<QImage()>& picture, QSize size, const Allocation& input, const Allocation& output);
  bool allocate(const Allocation& allocation, QSize size, const std::function<void()>& work) const;
  QImage tagged(QImage image) const;
  /// A picture of the same pixels, which it keeps for as long as any copy of it lives. Nothing writes to them.
  static QImage sharing(QImage pixels);

  std::shared_ptr<ProcessorHost> host_;

  mutable std::mutex mutex_;  ///< Guards the members below.
  std::shared_ptr<ImagePool> pool_;
  QImage input_image_;
  QImage output_image_;
};

}  // namespace velantor
