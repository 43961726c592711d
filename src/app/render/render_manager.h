#pragma once

#include <QImage>
#include <memory>

#include "app/manager_base.h"
#include "app/render/device_manager.h"
#include "app/render/workers.h"
#include "base/subject.h"

class IntegrityManager;
class UIManager;
struct StateRecord;
namespace velantor {
class Histogram;
class VelantorProcessor;
struct State;
}  // namespace velantor

/// The notice of a finished render. Nothing that it refers to changes afterwards, so it may be kept.
struct Proc {
  QImage image;                                          ///< On the preview stream: the full-size result.
  std::shared_ptr<const velantor::Histogram> histogram;  ///< On the histogram stream.
};

/// The size at which the histogram is counted: at most 1080 pixels on the longer side.
QSize reducedSize(QSize size);

/// Renders each published edit on a worker thread, one at a time; of those that arrive meanwhile the newest waits.
/// It is used on the GUI thread and publishes there.
class RenderManager final : public ManagerBase {
 public:
  RenderManager();
  ~RenderManager() override;

  void kill() override { releaseProcessors(); }
  int priority() const override { return 3; }
  std::string name() const override { return "Render Manager"; }

  /// False, with an error raised, when the picture does not fit into the memory or the device.
  bool initWithImage(const QImage& image);
  /// Waits for the running job, drops the picture and changes to the device that is chosen now.
  void reset();
  /// Waits for the running job and drops the picture.
  void releaseProcessors();

  /// False when there is no picture, or the editor is closing.
  bool requestRender(const StateRecord& record);
  /// Starts the waiting edit if nothing holds it back any more.
  void retryPending();
  /// The picture to save, without the clipping overlay. It waits for the running job and renders on this thread.
  /// Null on a failure, of which the readiness gate tells the user.
  QImage renderFinal(const velantor::State& state);

  /// True while a job runs, and until the main window has started up.
  bool isBusy() const;
  /// A picture is loaded.
  bool isReady() const { return fullProcessor_ != nullptr; }
  bool hasRendered() const { return !outputImage_.isNull(); }

  // Pictures are `Format_RGB888`, null while there is none, and never change: `cacheKey` tells them apart.
  QImage inputImage() const { return inputImage_; }
  QImage outputImage() const { return outputImage_; }
  /// The centre square of the picture at the size of a thumbnail.
  QImage thumbnailSource() const { return thumbnailSource_; }
  /// Null unless the last render counted one.
  std::shared_ptr<const velantor::Histogram> histogram() const { return histogram_; }

  velantor::Observable<Proc>& previewStream() { return previewSubject_; }
  velantor::Observable<Proc>& histogramStream() { return histogramSubject_; }

 private:
  /// The state as the full-size processor is to render it.
  velantor::State prepared(velantor::State state, bool showClipping) const;
  void startPreview(const velantor::State& edit);
  void startHistogram(velantor::State state);
  void publishPreview(const QImage& image);
  void dropHistogram();

  std::shared_ptr<DeviceManager> devices_;
  std::shared_ptr<IntegrityManager> integrity_;
  std::shared_ptr<UIManager> ui_;
  DeviceManager::CommandQueue commandQueue_;

  // While a job runs, the processors and the queue are its own.
  std::shared_ptr<velantor::VelantorProcessor> fullProcessor_;
  std::shared_ptr<velantor::VelantorProcessor> reducedProcessor_;  ///< Kept while the histogram is shown.
  std::unique_ptr<velantor::State> pending_;

  QImage inputImage_;
  QImage outputImage_;
  QImage thumbnailSource_;
  std::shared_ptr<const velantor::Histogram> histogram_;

  velantor::Subject<Proc> previewSubject_;
  velantor::Subject<Proc> histogramSubject_;
  velantor::Subscription edits_;
  Workers workers_;
};
