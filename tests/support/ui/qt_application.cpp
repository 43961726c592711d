/*
 * Creates an offscreen, styled QApplication when the process has none yet.
 */
#include "support/ui/qt_application.h"

#include <QApplication>

#include "ui/style/style_sheets.h"

void ensureQtApplication() {
  if (QApplication::instance()) return;
  // QApplication keeps references to argc and argv, so both must outlive it.
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  applyApplicationStyle();
}
