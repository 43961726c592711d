/*
 * Keeps the loaded photograph and the latest render under one mutex, which is held to swap or copy
 * picture handles and not for pixel work. A load clears everything, makes the photograph and then
 * the pool for outputs, and publishes the two together. A render goes through `replaceOutput`,
 * which drops the old output, borrows memory from the pool, lets the caller fill it and publishes
 * the result.
 */
#include "processor/image_processor.h"

#include <QColorSpace>
#include <new>
#include <string>
#include <utility>

#include "gpu/levels.h"
#include "processor/crop.h"
#include "processor/image_pool.h"

namespace velantor {
namespace {

// Expects RGB888, three bytes a pixel; a null picture gives an empty vector.
std::vector<float> to_floats(const QImage& image) {
  std::vector<float> values;
  values.reserve(std::size_t{4} * image.width() * image.height());
  for (int y = 0; y < image.height(); ++y) {
    // Fetched anew for each row, because rows can end in padding.
    const uchar* rgb = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x, rgb += 3) {
      values.insert(values.end(), {level_value(rgb[0]), level_value(rgb[1]), level_value(rgb[2]), 1});
    }
  }
  return values;
}

}  // namespace

/// How the failure of one allocation is reported.
struct ImageProcessor::Allocation {
  const char* detail;
  const char* message;
};

ImageProcessor::ImageProcessor(std::shared_ptr<ProcessorHost> host) : host_(std::move(host)) {}

ImageProcessor::~ImageProcessor() = default;

bool ImageProcessor::initWithImage(const QImage& image) {
  return load([&] { return sharing(image.convertToFormat(QImage::Format_RGB888)); }, image.size(),
              {"IP input image buffer", "Fatal: Init with image - input buffer memory allocation failed"},
              {"IP output buffer", "Fatal: Init with image - output buffer memory allocation failed"});
}

bool ImageProcessor::cropAndResize(const QImage& image, std::size_t width, std::size_t height) {
  // An empty size makes `load` return before it calls the picture function, so a null picture or a
  // zero side isn't reported.
  const QSize size = image.isNull() ? QSize() : QSize(static_cast<int>(width), static_cast<int>(height));
  return load([&] { return cropAndResizeImage(image, width, height); }, size,
              {"IP resize buffer", "Fatal: Crop and resize - input buffer memory allocation failed"},
              {"IP resize output buffer", "Fatal: Crop and resize - output buffer memory allocation failed"});
}

bool ImageProcessor::load(const std::function<QImage()>& picture, QSize size, const Allocation& input,
                          const Allocation& output) {
  // A load that fails leaves no photograph, rather than the previous one.
  clearBuffers();
  if (size.isEmpty()) return false;

  QImage image;
  std::shared_ptr<ImagePool> pool;
  const auto make_input = [&] {
    image = tagged(picture());
    if (image.isNull()) throw std::bad_alloc();  // Qt gives a null picture when it has no memory.
  };
  if (!allocate(input, size, make_input)) return false;
  // The pool allocates its first block here, so missing memory for the output shows at loading and
  // not at the first render.
  if (!allocate(output, size, [&] { pool = std::make_shared<ImagePool>(size); })) return false;

  const std::lock_guard lock(mutex_);
  input_image_ = std::move(image);
  pool_ = std::move(pool);
  return true;
}

void ImageProcessor::clearBuffers() {
  const std::lock_guard lock(mutex_);
  pool_.reset();
  input_image_ = {};
  output_image_ = {};
}

std::size_t ImageProcessor::getWidth() const { return getInputImage().width(); }

std::size_t ImageProcessor::getHeight() const { return getInputImage().height(); }

QImage ImageProcessor::getInputImage() const {
  const std::lock_guard lock(mutex_);
  // The copy shares the pixels, so the lock is held briefly, and it keeps them alive when the
  // member is replaced.
  return input_image_;
}

QImage ImageProcessor::getOutputImage() const {
  const std::lock_guard lock(mutex_);
  return output_image_;
}

QImage ImageProcessor::copyOutputImage() const { return getOutputImage().copy(); }

std::vector<float> ImageProcessor::getInputBuffer() const { return to_floats(getInputImage()); }

std::vector<float> ImageProcessor::getOutputBuffer() const { return to_floats(getOutputImage()); }

// A photograph must be loaded first, since there is no pool without one.
bool ImageProcessor::replaceOutput(const std::function<void(QImage&)>& fill) {
  std::unique_lock lock(mutex_);
  output_image_ = {};  // Unless somebody still shows it, its memory comes straight back from the pool.
  // `getInputImage` below locks the same mutex, which isn't recursive. Leaving it open also lets
  // the getters answer during `fill`.
  lock.unlock();

  QImage image;
  if (!allocate({"IP output image buffer", "Fatal: Output image memory allocation failed"}, getInputImage().size(),
                [&] { image = tagged(pool_->take()); })) {
    return false;
  }
  // If this throws, the output stays null and the block returns to the pool with `image`.
  fill(image);

  lock.lock();
  output_image_ = std::move(image);
  return true;
}

// `work` leaves its result in what it captured; the return value tells whether it threw. Any
// standard exception is reported as a failed allocation.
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

// Setting the metadata of a picture that is shared copies its pixels, but not those of one that wraps them.
QImage ImageProcessor::sharing(QImage pixels) {
  if (pixels.isNull()) return pixels;
  // On the heap, because the view's cleanup deletes it when the last copy goes, which can be long
  // after this call.
  auto owner = std::make_unique<QImage>(std::move(pixels));
  QImage view(
      const_cast<uchar*>(owner->constBits()), owner->width(), owner->height(), owner->bytesPerLine(), owner->format(),
      [](void* shared) { delete static_cast<QImage*>(shared); }, owner.get());
  if (!view.isNull()) static_cast<void>(owner.release());  // The view lets go of it.
  return view;
}

QImage ImageProcessor::tagged(QImage image) const {
  image.setDevicePixelRatio(host_->devicePixelRatio());
  image.setColorSpace(QColorSpace::SRgb);
  return image;
}

}  // namespace velantor
