#pragma once

#include <memory>
#include <string>

#include "processor/processor_host.h"

class ErrorManager;

/// Connects a processor to the editor. It is made on the GUI thread and keeps what it finds there, so that workers
/// touch no manager's data. For the same reason the owner of a job asks the readiness gate and applies the memory
/// setting before the job starts.
class EditorHost final : public velantor::ProcessorHost {
 public:
  EditorHost();

  float devicePixelRatio() const override { return pixelRatio_; }
  FilmFolders filmFolders() const override { return folders_; }
  void logError(const std::string& category, const std::string& message) override;
  void raise(const std::string& code, const std::string& detail) override;

  /// The width and height of a thumbnail in device pixels.
  std::size_t thumbnailSide() const;

 private:
  float pixelRatio_;
  FilmFolders folders_;
  std::shared_ptr<ErrorManager> errors_;
};
