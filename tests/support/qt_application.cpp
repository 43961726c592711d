/*
 * Creates the QApplication on first need and raises the decoder limits with it.
 */
#include "support/qt_application.h"

#include <QApplication>

#include "app/photo/photo_reader.h"

void ensureQtApplication() {
  if (QApplication::instance()) return;
  // Qt refers to argc and argv for as long as the application lives, hence the statics.
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  raiseDecoderLimits();
}
