/*
 * Hands the path of the photograph to the document manager, where a later file-open event sets it
 * anew.
 */
#include "ui/velantor_document_app.h"

#include <QFileOpenEvent>

#include "app/manager_registry.h"
#include "app/photo/document_manager.h"

VelantorDocumentApp::VelantorDocumentApp(int& argc, char** argv) : VelantorApp(argc, argv) {
  // The program itself is argv[0]. Qt has already taken its own options out of argc and argv in
  // the base constructor.
  if (argc >= 2) getManager<DocumentManager>()->setPendingImagePath(argv[1]);
}

bool VelantorDocumentApp::notify(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::FileOpen) return VelantorApp::notify(receiver, event);
  getManager<DocumentManager>()->setPendingImagePath(static_cast<QFileOpenEvent*>(event)->file().toStdString());
  return true;
}
