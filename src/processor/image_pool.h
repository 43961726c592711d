#pragma once

#include <QImage>
#include <memory>
#include <mutex>

namespace velantor {

/// Makes RGB888 pictures of one size from the memory that was last let go of, because the first write into fresh memory
/// costs more than a download. It is held by a `shared_ptr`, and its pictures may outlive it.
class ImagePool : public std::enable_shared_from_this<ImagePool> {
 public:
  /// Allocates the memory of the first picture. Like `take` it throws `std::bad_alloc`.
  explicit ImagePool(QSize size);

  /// The pixels start undefined. They come back with the picture's last copy, on whichever thread.
  QImage take();

 private:
  struct Release {
    void operator()(uchar* pixels) const;
  };
  /// Where a download can write in place.
  using Pixels = std::unique_ptr<uchar[], Release>;

  qsizetype stride() const;
  Pixels allocate() const;
  Pixels exchange_spare(Pixels pixels);

  QSize size_;
  std::mutex mutex_;
  Pixels spare_;
};

}  // namespace velantor
