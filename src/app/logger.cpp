/*
 * Puts a time and thread prefix before each message and writes both as one line, under one lock,
 * to the file and standard output.
 */
#include "app/logger.h"

#include <QFileInfo>
#include <QThread>
#include <QTime>
#include <iostream>

#include "app/manager_registry.h"
#include "app/settings_manager.h"
#include "base/folders.h"

Logger::Logger(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  // A missing file counts as 0 bytes and one of exactly 102400 is still appended to; the size is
  // not checked again later.
  file_.open(file.filesystemFilePath(), file.size() > max_file_bytes ? std::ios::trunc : std::ios::app);
}

Logger& Logger::instance() {
  static Logger logger(velantor::logFilePath());
  return logger;
}

bool Logger::isEnabled() {
  // `find`, not `get`, so that logging never makes the manager, even while the registry lets go of
  // its entries.
  const auto settings = ManagerRegistry::instance().find<SettingsManager>();
  return !settings || settings->enableLog;
}

std::string Logger::timePrefix() {
  const auto thread = reinterpret_cast<std::uintptr_t>(QThread::currentThreadId());
  return QTime::currentTime().toString(u"HH:mm").toStdString() + " {" + std::to_string(thread) + "} ";
}

void Logger::write(const std::string& text) {
  const std::lock_guard lock(mutex_);
  const std::string line = timePrefix() + text;
  file_.clear();  // The disk may have room again.
  // `std::endl` flushes, so a later crash does not lose the line.
  file_ << line << std::endl;
  std::cout << line << '\n';
}
