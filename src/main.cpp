#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/exit_code.h"
#include "ui/main_window.h"
#include "ui/velantor_document_app.h"

namespace {

int reportFailure(const char* reason) {
  std::fprintf(stderr, "Velantor cannot run: %s\n", reason);
  return exitCodeOnFailure;
}

/// Qt would abort after a fatal message, such as the one that there is no display.
void printQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) std::_Exit(reportFailure(qPrintable(message)));
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

/// Libraries give up with `exit(1)`: Qt when the display goes away, a driver's compiler on a full disk. The host would
/// take that for a written photograph. While this object lives, `exit` ends the process as a failure.
class ExitGuard {
 public:
  ExitGuard() { std::atexit(endAsFailure); }
  ~ExitGuard() { armed_ = false; }

 private:
  static void endAsFailure() {
    if (armed_) std::_Exit(reportFailure("a system library gave up"));
  }

  static inline std::atomic<bool> armed_ = true;
};

}  // namespace

int main(int argc, char** argv) try {
  const ExitGuard exitGuard;
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);  // A host need not keep reading our output.
#endif
  qInstallMessageHandler(printQtMessage);
  VelantorDocumentApp application(argc, argv);
  MainWindow window;
  window.init();
  window.show();
  return QApplication::exec();
} catch (const std::exception& error) {
  return reportFailure(error.what());
}
