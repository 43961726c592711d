#pragma once

#include "ui/velantor_app.h"

/// Takes the photograph to edit from the first argument or from a file-open event.
class VelantorDocumentApp final : public VelantorApp {
  Q_OBJECT

 public:
  VelantorDocumentApp(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
