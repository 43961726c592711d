/*
 * Prepares what the benchmarks run on and hands it out. The constructor sets up a private data
 * folder, the film library and the GPU program, in that order, because each step relies on the
 * ones before. After that edit() gives settings, photograph() gives a noisy picture, and
 * processor() keeps one processor loaded with such a picture.
 */
#include "bench/workbench.h"

#include <QProcess>
#include <algorithm>
#include <random>
#include <span>
#include <stdexcept>

#include "app/library/default_state.h"
#include "app/library/film_profile_manager.h"
#include "app/manager_registry.h"
#include "app/settings_manager.h"
#include "base/parallel.h"
#include "gpu/gpu_device_cache.h"
#include "gpu/gpu_library_cache.h"
#include "gpu/texture.h"
#include "processor/crop.h"
#include "state/state_record.h"

namespace velantor::bench {
namespace {

void add_noise(QImage& image) {
  constexpr int reach = 3;  // In levels.
  // bits() detaches the image here, before the bands start, so the threads write to one private
  // copy.
  uchar* const bits = image.bits();
  const std::size_t stride = image.bytesPerLine();
  for_row_bands(image.width(), image.height(), [&](std::size_t first, std::size_t end) {
    std::minstd_rand random(first + 1);
    for (uchar& level : std::span(bits + first * stride, bits + end * stride)) {
      // The remainder runs from 0 to 6, so the shift runs from -3 to 3. A level of 254 shifted by
      // 3 would be 257 and is held at 255.
      level = std::clamp(level + static_cast<int>(random() % (2 * reach + 1)) - reach, 0, 255);
    }
  });
}

void install_film_library() {
  QProcess updater;
  updater.start(UPDATER_PATH, {"-p"});
  if (!updater.waitForFinished(-1) || !getManager<FilmProfileManager>()->hasProfiles()) {
    throw std::runtime_error("The film library could not be installed " + updater.readAllStandardError().toStdString());
  }
}

}  // namespace

Workbench::Workbench() : sample_(SAMPLE_PATH), queue_(gpu_device_cache::instance().get_default_command_queue()) {
  if (!data_folder_.isValid()) throw std::runtime_error("There is no room for a data folder");
  if (sample_.isNull()) throw std::runtime_error("The sample picture is missing");
  if (!queue_) throw std::runtime_error("There is no OpenCL device");

  // This comes before the managers are asked for and before the updater starts, since a child
  // process inherits the environment as it is at that moment.
  qputenv("XDG_DATA_HOME", data_folder_.path().toLocal8Bit());
  const auto settings = getManager<SettingsManager>();
  settings->enableLog = false;
  install_film_library();
  set_prefer_shared_memory(settings->preferSharedMemory);
  GPULibraryCache(queue_).build_without_cache();
}

// The body runs before the members are destroyed, so the managers end while the data folder still
// exists.
Workbench::~Workbench() { ManagerRegistry::instance().killAll(); }

State Workbench::edit(Look look, QSize size) const {
  const auto films = getManager<FilmProfileManager>();
  StateRecord record = makeDefaultStateRecord();
  // The default record only names its film. This binds the film's files, and the look comes last
  // so that it can override everything set before.
  films->resolveFilmProfile(record);
  films->adjustToImageWidth(record.state, static_cast<float>(std::max(size.width(), size.height())));
  look(record.state);
  return record.state;
}

QImage Workbench::photograph(QSize size) const {
  QImage image = cropAndResizeImage(sample_, size.width(), size.height());
  add_noise(image);
  return image;
}

VelantorProcessor& Workbench::processor(QSize size) {
  if (!processor_ || processor_->getInputImage().size() != size) {
    processor_ = std::make_unique<VelantorProcessor>();
    if (!processor_->initWithImage(photograph(size))) throw std::bad_alloc();
  }
  return *processor_;
}

}  // namespace velantor::bench
