/*
 * Stands in for the host of a processor: the answers it gives are plain fields that a test can set
 * beforehand, and errors are appended in order of arrival, as "category message" in log and "code:
 * detail" in raised.
 */
#pragma once

#include <string>
#include <vector>

#include "processor/processor_host.h"

namespace velantor::test {

/// Keeps what a processor reports.
struct RecordingHost final : ProcessorHost {
  bool readyOrResolve() override { return ready; }
  float devicePixelRatio() const override { return 2; }
  FilmFolders filmFolders() const override { return folders; }
  void logError(const std::string& category, const std::string& message) override {
    log.push_back(category + " " + message);
  }
  void raise(const std::string& code, const std::string& detail) override { raised.push_back(code + ": " + detail); }

  bool ready = true;
  FilmFolders folders;
  std::vector<std::string> log;
  std::vector<std::string> raised;
};

}  // namespace velantor::test
