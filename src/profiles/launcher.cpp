/*
 * Runs a program through QProcess, blocks until it has ended and turns the way it ended into an
 * `Error`. A failed start is reported by `launch` itself, while a crash or an exit code is judged
 * by `outcome_of`.
 */
#include "profiles/launcher.h"

#include <QFileInfo>
#include <QProcess>

namespace velantor::platform {
namespace {

// QProcess gives up waiting after 30 seconds unless it is passed -1.
constexpr int no_time_limit = -1;

Error outcome_of(QProcess& process, const std::string& executable) {
  std::string message = executable;
  // Asked first, because the exit code means nothing after a crash.
  if (process.exitStatus() == QProcess::CrashExit) {
    message += " crashed";
  } else if (process.exitCode() != 0) {
    message += " ended with code " + std::to_string(process.exitCode());
  } else {
    return Error();
  }
  if (const QByteArray reason = process.readAllStandardError().trimmed(); !reason.isEmpty()) {
    message += ": " + reason.toStdString();
  }
  return Error(ErrorCode::launch, message);
}

}  // namespace

Error Launcher::set_executable(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  if (!file.isFile() || !file.isReadable()) {
    return Error(ErrorCode::not_found, error_format("%s is missing or cannot be read", path.c_str()));
  }
  // Reached only after the check, so a refused path leaves the former executable in place.
  executable_ = path;
  return Error();
}

Error Launcher::launch() const {
  QStringList arguments;
  for (const std::string& argument : arguments_) arguments << QString::fromStdString(argument);

  QProcess process;
  // Output goes straight to our own, but standard error stays captured for `outcome_of` to quote.
  process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  // A program that reads its input meets the end of file instead of waiting.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QString::fromStdString(executable_), arguments);
  if (!process.waitForStarted(no_time_limit)) {
    if (callback_) callback_(-1, -1);
    const std::string command_line = executable_ + " " + arguments.join(' ').toStdString();
    return Error(ErrorCode::launch, error_format("CreateProcess failed for %s", command_line.c_str()));
  }

  // Read before the wait, since QProcess gives 0 once the program has ended.
  const auto process_id = static_cast<int>(process.processId());
  process.waitForFinished(no_time_limit);
  if (callback_) callback_(process_id, 0);
  return outcome_of(process, executable_);
}

}  // namespace velantor::platform
