// The exit code tells the host what happened: 1 when the photograph was written, 0 when it was left alone, 2 when the
// editor failed.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "ui/main_window.h"
#include "ui/velantor_document_app.h"

namespace {

constexpr int exit_failed = 2;

int reportFailure(const char* reason) {
  std::fprintf(stderr, "Velantor cannot run: %s\n", reason);
  return exit_failed;
}

/// Qt would abort after a fatal message, such as the one that there is no display.
void printQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) std::_Exit(reportFailure(qPrintable(message)));
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) try {
  qInstallMessageHandler(printQtMessage);
  VelantorDocumentApp application(argc, argv);
  MainWindow window;
  window.init();
  window.show();
  return QApplication::exec();
} catch (const std::exception& error) {
  return reportFailure(error.what());
}
