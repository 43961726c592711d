#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "bench/looks.h"
#include "processor/velantor_processor.h"

namespace velantor::bench {

/// What the rows share: a data folder of its own with the film library in it, the default device, and a photograph.
class Workbench {
 public:
  /// Throws when there is no library, no sample picture or no device.
  Workbench();
  ~Workbench();

  const void* queue() const { return queue_; }

  /// The default edit with the look, as the render manager prepares it for a photograph of that size.
  State edit(Look look, QSize size) const;
  /// The sample picture at that size, with the noise of a sensor.
  QImage photograph(QSize size) const;
  /// A processor that holds `photograph(size)`. It lasts until another size is asked for.
  VelantorProcessor& processor(QSize size);

 private:
  QTemporaryDir data_folder_;
  QImage sample_;
  const void* queue_;
  std::unique_ptr<VelantorProcessor> processor_;
};

}  // namespace velantor::bench
