#pragma once

#include <QDialog>

/// Asks the user to wait while the GPU program is built, with a growing row of dots as a sign of life.
class GpuCompileDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit GpuCompileDialog(QWidget* parent = nullptr);
};
