/*
 * Shows a waiting notice and redraws its dots once a second. The timer needs a running event loop,
 * so the dots stand still while the GUI thread is blocked.
 */
#include "app/dialogs/gpu_compile_dialog.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

namespace {

constexpr std::chrono::seconds tick{1};
constexpr int ticks_per_cycle = 10;

}  // namespace

GpuCompileDialog::GpuCompileDialog(QWidget* parent) : QDialog(parent, Qt::WindowStaysOnTopHint) {
  setWindowTitle("Please wait");
  setProperty("class", "dialog");

  auto* dots = new QLabel(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Please wait while Velantor prepares GPU cache", this));
  layout->addWidget(dots);

  auto* timer = new QTimer(this);
  // Nine dots give (9 + 1) % 10 = 0, so the row empties and grows again.
  connect(timer, &QTimer::timeout, this,
          [dots] { dots->setText(QString((dots->text().size() + 1) % ticks_per_cycle, '.')); });
  timer->start(tick);

  layout->activate();
  adjustSize();
}
