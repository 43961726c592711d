#include "processor/image_processor.h"

#include <QColorSpace>
#include <algorithm>
#include <new>
#include <string>
#include <utility>

namespace velantor {

/// How the failure of one allocation is reported.
struct ImageProcessor::Allocation {
  const char* detail;
  const char* message;
};

/// Keeps the buffer that was last let go of, because the first write into fresh memory costs more than a download.
class ImageProcessor::BufferPool : public std::enable_shared_from_this<BufferPool> {
 public:
  explicit BufferPool(QSize size) : size_(size), spare_(make_buffer()) {}

  /// The buffer comes back when its last holder lets go of it, on whichever thread.
  std::shared_ptr<RgbaBuffer> take() {
    auto buffer = exchange_spare(nullptr);
    if (!buffer) buffer = make_buffer();
    return {buffer.release(), [pool = weak_from_this()](RgbaBuffer* used) {
              std::unique_ptr<RgbaBuffer> owned(used);
              if (const auto living = pool.lock()) living->exchange_spare(std::move(owned));
            }};
  }

 private:
  std::unique_ptr<RgbaBuffer> make_buffer() const {
    return std::make_unique<RgbaBuffer>(size_.width(), size_.height());
  }

  std::unique_ptr<RgbaBuffer> exchange_spare(std::unique_ptr<RgbaBuffer> buffer) {
    const std::lock_guard lock(mutex_);
    return std::exchange(spare_, std::move(buffer));
  }

  QSize size_;
  std::mutex mutex_;
  std::unique_ptr<RgbaBuffer> spare_;
};

ImageProcessor::ImageProcessor(std::shared_ptr<ProcessorHost> host) : host_(std::move(host)) {}

ImageProcessor::~ImageProcessor() = default;

bool ImageProcessor::initWithImage(const QImage& image) {
  return load([&] { return image.convertToFormat(QImage::Format_RGB888); }, image.size(),
              {"IP input image buffer", "Fatal: Init with image - input buffer memory allocation failed"},
              {"IP output buffer", "Fatal: Init with image - output buffer memory allocation failed"});
}

bool ImageProcessor::cropAndResize(const QImage& image, std::size_t width, std::size_t height) {
  const QSize size = image.isNull() ? QSize() : QSize(static_cast<int>(width), static_cast<int>(height));
  return load([&] { return cropAndResizeImage(image, width, height); }, size,
              {"IP resize buffer", "Fatal: Crop and resize - input buffer memory allocation failed"},
              {"IP resize output buffer", "Fatal: Crop and resize - output buffer memory allocation failed"});
}

bool ImageProcessor::load(const std::function<QImage()>& picture, QSize size, const Allocation& input,
                          const Allocation& output) {
  clearBuffers();
  if (size.isEmpty()) return false;

  QImage image;
  std::shared_ptr<BufferPool> pool;
  const auto make_input = [&] {
    image = tagged(picture());
    if (image.isNull()) throw std::bad_alloc();  // Qt gives a null picture when it has no memory.
  };
  if (!allocate(input, size, make_input)) return false;
  if (!allocate(output, size, [&] { pool = std::make_shared<BufferPool>(size); })) return false;

  const std::lock_guard lock(mutex_);
  input_image_ = std::move(image);
  input_serial_ = RgbaBuffer::next_serial();
  pool_ = std::move(pool);
  return true;
}

void ImageProcessor::clearBuffers() {
  const std::lock_guard lock(mutex_);
  pool_.reset();
  input_image_ = {};
  input_buffer_.reset();
  output_buffer_.reset();
  output_image_ = {};
}

std::size_t ImageProcessor::getWidth() const { return getInputImage().width(); }

std::size_t ImageProcessor::getHeight() const { return getInputImage().height(); }

QImage ImageProcessor::getInputImage() const {
  const std::lock_guard lock(mutex_);
  return input_image_;
}

RgbaSnapshot ImageProcessor::getInputBuffer() const {
  const std::lock_guard lock(mutex_);
  RgbaSnapshot snapshot = input_buffer_.lock();
  if (snapshot || !pool_) return snapshot;

  allocate({"IP input image buffer", "Fatal: Input image memory allocation failed"}, input_image_.size(), [&] {
    const auto buffer = pool_->take();
    buffer->read(input_image_);
    buffer->set_serial(input_serial_);
    input_buffer_ = snapshot = buffer;
  });
  return snapshot;
}

RgbaSnapshot ImageProcessor::getOutputBuffer() const {
  const std::lock_guard lock(mutex_);
  return output_buffer_;
}

QImage ImageProcessor::getOutputImage() const {
  const std::lock_guard lock(mutex_);
  if (output_image_.isNull() && output_buffer_) {
    allocate({"IP output image buffer", "Fatal: Output image memory allocation failed"}, input_image_.size(),
             [&] { output_image_ = tagged(output_buffer_->to_image()); });
  }
  return output_image_;
}

QImage ImageProcessor::copyOutputImage() const { return getOutputImage().copy(); }

void ImageProcessor::replaceOutput(const std::function<void(RgbaBuffer&)>& fill) {
  std::unique_lock lock(mutex_);
  output_image_ = {};
  output_buffer_.reset();  // Unless somebody still reads it, its memory comes straight back from the pool.
  const auto buffer = pool_->take();

  lock.unlock();
  fill(*buffer);
  buffer->set_serial(RgbaBuffer::next_serial());

  lock.lock();
  output_buffer_ = buffer;
}

bool ImageProcessor::allocate(const Allocation& allocation, QSize size, const std::function<void()>& work) const {
  try {
    work();
    return true;
  } catch (const std::exception&) {
    host_->raise("memory allocation", allocation.detail);
    host_->logError("IMPROC", std::string(allocation.message) + " " + std::to_string(size.width()) + " " +
                                  std::to_string(size.height()));
    return false;
  }
}

QImage ImageProcessor::tagged(QImage image) const {
  image.setDevicePixelRatio(host_->devicePixelRatio());
  image.setColorSpace(QColorSpace::SRgb);
  return image;
}

QImage cropAndResizeImage(const QImage& image, std::size_t width, std::size_t height) {
  if (image.isNull() || width == 0 || height == 0) return {};
  const QSize wanted(static_cast<int>(width), static_cast<int>(height));
  const float scale = std::max(static_cast<float>(width) / image.width(), static_cast<float>(height) / image.height());
  // A thin strip, enlarged whole, would take gigabytes; only its middle is needed, with a pixel to spare at each end.
  const auto middle = [&](int side, int wanted_side) {
    return side - 2 * std::max(0, (side - static_cast<int>(wanted_side / scale)) / 2 - 2);
  };
  const QImage source =
      scale > 1 ? centerCropImage(image, middle(image.width(), wanted.width()), middle(image.height(), wanted.height()))
                : image;
  // Truncation can leave the scaled picture a pixel short of what is cut from it.
  const QSize cover =
      QSize(static_cast<int>(source.width() * scale), static_cast<int>(source.height() * scale)).expandedTo(wanted);
  return centerCropImage(source.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), width, height);
}

QImage centerCropImage(const QImage& image, std::size_t width, std::size_t height) {
  const QSize size(static_cast<int>(width), static_cast<int>(height));
  if (size.isEmpty()) return {};
  const QPoint corner((image.width() - size.width()) / 2, (image.height() - size.height()) / 2);
  return image.copy(QRect(corner, size)).convertToFormat(QImage::Format_RGB888);
}

}  // namespace velantor
