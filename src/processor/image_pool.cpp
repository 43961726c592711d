/*
 * Lends pixel memory to pictures and takes it back through Qt's cleanup callback, keeping at most
 * one spare block. `take` empties the spare slot and allocates if it was empty already, so two
 * pictures alive at once have separate blocks, and the one given back last becomes the spare.
 */
#include "processor/image_pool.h"

#include <new>
#include <utility>

#include "gpu/memory.h"

namespace velantor {

ImagePool::ImagePool(QSize size) : size_(size), spare_(allocate()) {}

QImage ImagePool::take() {
  struct Loan {
    Pixels pixels;
    std::weak_ptr<ImagePool> pool;
  };
  const auto give_back = [](void* lent) {
    const std::unique_ptr<Loan> loan(static_cast<Loan*>(lent));
    // If the pool is gone, the loan frees the pixels itself.
    if (const auto pool = loan->pool.lock()) pool->exchange_spare(std::move(loan->pixels));
  };

  auto loan = std::make_unique<Loan>(Loan{exchange_spare(nullptr), weak_from_this()});
  if (!loan->pixels) loan->pixels = allocate();
  QImage image(loan->pixels.get(), size_.width(), size_.height(), stride(), QImage::Format_RGB888, give_back,
               loan.get());
  // `loan` still owns the pixels here and frees them.
  if (image.isNull()) throw std::bad_alloc();
  static_cast<void>(loan.release());  // It is the picture's now.
  return image;
}

// Rows start at multiples of four bytes, as in the pictures that Qt makes.
qsizetype ImagePool::stride() const { return (qsizetype{3} * size_.width() + 3) / 4 * 4; }

ImagePool::Pixels ImagePool::allocate() const {
  // Rows include their padding: five pixels take 15 bytes, so their row has 16.
  return Pixels(new (std::align_val_t{MemoryHolder::host_alignment}) uchar[stride() * size_.height()]);
}

void ImagePool::Release::operator()(uchar* pixels) const {
  operator delete[](pixels, std::align_val_t{MemoryHolder::host_alignment});
}

ImagePool::Pixels ImagePool::exchange_spare(Pixels pixels) {
  const std::lock_guard lock(mutex_);
  // A block that this replaces is freed in the caller, after the lock is released.
  return std::exchange(spare_, std::move(pixels));
}

}  // namespace velantor
