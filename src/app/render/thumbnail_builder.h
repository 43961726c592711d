#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "app/manager_base.h"
#include "app/render/workers.h"

/// Renders the user's picture, small and square, through one film or one preset, on threads beside the preview's.
/// It is used on the GUI thread and answers there.
class ThumbnailBuilder final : public ManagerBase {
 public:
  using Callback = std::function<void(const QImage&)>;

  static inline const std::string kindFilm = "film";
  static inline const std::string kindPreset = "preset";

  void kill() override { workers_.abandon(); }
  int priority() const override { return 3; }
  std::string name() const override { return "Thumbnail Builder"; }

  bool canStart() const;
  bool hasRunningJobs() const { return workers_.count() > 0; }
  /// `id` is a film's caption or a preset's path. The callback runs later, once, with a null picture on a failure.
  /// An unknown kind starts nothing, and neither does a request while the editor is closing.
  void requestThumbnail(const std::string& id, const std::string& kind, Callback callback);

 private:
  Workers workers_;
};
