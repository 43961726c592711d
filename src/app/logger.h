#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

#include "app/log_tags.h"

/// Writes whole lines, from any thread, to the log file and to standard output.
class Logger {
 public:
  /// A log file that is larger than this when it is opened starts afresh.
  static constexpr std::int64_t max_file_bytes = 102400;

  /// Writes to standard output alone when the file cannot be opened.
  explicit Logger(const std::string& path);

  static Logger& instance();
  /// On until the settings manager exists; from then on its setting decides.
  static bool isEnabled();

  /// Writes the prefix and then each element with one blank after it.
  template <class... Elements>
  void log(const Elements&... elements) {
    if (!isEnabled()) return;
    std::ostringstream line;
    ((line << elements << ' '), ...);
    write(line.str());
  }

  /// A line without tags.
  void logRaw(std::string_view message) { log(message); }

 private:
  /// "HH:MM {thread} "
  static std::string timePrefix();
  void write(const std::string& text);

  std::mutex mutex_;
  std::ofstream file_;
};

inline void logBanner() { Logger::instance().logRaw("*  *  *  *  *  *  *  *  *  *  *  *  *"); }

template <class... Values>
void logInfo(std::string_view category, std::string_view message, const Values&... values) {
  Logger::instance().log(velantor::log_level_info, category, message, values...);
}

template <class... Values>
void logWarning(std::string_view category, std::string_view message, const Values&... values) {
  Logger::instance().log(velantor::log_level_warn, category, message, values...);
}

template <class... Values>
void logError(std::string_view category, std::string_view message, const Values&... values) {
  Logger::instance().log(velantor::log_level_error, category, message, values...);
}
