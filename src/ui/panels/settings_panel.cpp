/*
 * Lays out the preferences in rows of fixed size, whose controls are placed by hand. A check box
 * writes straight to its field of `SettingsManager` and saves, while the update and close buttons
 * go through `CommandManager`. A device choice runs `changeDevice`, which saves, resets the
 * renderer and commits once more. The device list is filled anew each time the page is shown.
 */
#include "ui/panels/settings_panel.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/error_manager.h"
#include "app/manager_registry.h"
#include "app/photo/document_manager.h"
#include "app/render/device_manager.h"
#include "app/render/render_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "base/folders.h"
#include "commands/command_manager.h"
#include "ui/style/style_sheets.h"
#include "ui/widgets/styled_combo_box.h"

namespace {

// The hand-set positions count on this width: the Close button, 100 wide at x = 250, sits in the
// middle, and the device list (170 + 370) and the log button (400 + 140) both end at 540.
constexpr int panel_width = 600;
constexpr int row_height = 40;
constexpr int row_left = 50;
constexpr int row_top = 5;

// A `width` of 0 leaves the widget's own width alone.
template <class Widget>
Widget* place(Widget* widget, QWidget* row, QPoint position, int width = 0) {
  widget->setParent(row);
  widget->move(position);
  if (width) widget->setFixedWidth(width);
  return widget;
}

template <class Flag>
void addOption(QWidget* row, const char* text, Flag SettingsManager::*option) {
  const auto settings = getManager<SettingsManager>();
  auto* box = place(new QCheckBox(text), row, {row_left, row_top});
  // Unary `*` binds tighter than `.*`, so this reads the field `option` of the object behind
  // `settings`.
  box->setChecked(*settings.*option);
  // `clicked` reports the user's clicks and not `setChecked`, so showing a stored value never
  // saves it back.
  QObject::connect(box, &QCheckBox::clicked, box, [settings, option](bool checked) {
    *settings.*option = checked;
    settings->save();
  });
}

void openLogFolder() { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(velantor::logsFolder()))); }

/// Moves the photograph to the device of that name and renders it there.
void changeDevice(const std::string& name) {
  const auto devices = getManager<DeviceManager>();
  devices->selectDevice(name);
  getManager<SettingsManager>()->save();
  const auto render = getManager<RenderManager>();
  // The reset comes first and in every case. The renderer is set up again only when the device is
  // available and a photograph is loaded; otherwise it stays reset.
  render->reset();

  if (devices->isSavedDeviceAvailable()) {
    getManager<ErrorManager>()->clearError(ErrorManager::codeGpuDeviceNotSelected);
    if (const QImage& image = getManager<DocumentManager>()->image(); !image.isNull()) render->initWithImage(image);
  }

  // This commit is no edit: it makes no undo step, and the page stays open.
  const auto ui = getManager<UIManager>();
  // `ClientPanel` answers a published state record by writing the preview's key into
  // `clientPanel`. The key is therefore kept across the commit, put back, and published to show
  // the page again.
  const std::string page = ui->uiState().clientPanel;
  const auto renderQueue = getManager<RenderQueueManager>();
  renderQueue->stateRecord().no_undo = true;
  renderQueue->commit();
  ui->uiState().clientPanel = page;
  ui->publishUIState();
}

}  // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent), deviceCombo_(new StyledComboBox) {
  setLayout(new QVBoxLayout);
  layout()->setContentsMargins({});
  layout()->setSpacing(0);
  const auto commands = getManager<CommandManager>();

  // Set lower than the others, since the smallest window cuts a few pixels off the panel's top.
  commands->addControl(velantor::command_launch_moskarin,
                       place(new QPushButton("Update film profiles"), addRow(140), {row_left, 14}, 240));

  QWidget* deviceRow = addRow(row_height);
  place(new QLabel("Processing GPU: "), deviceRow, {row_left, 9});
  place(deviceCombo_, deviceRow, {170, row_top}, 370);
  // `textActivated` is emitted only for a choice by the user, so refilling the list in `showEvent`
  // does not change the device.
  connect(deviceCombo_, &QComboBox::textActivated, this, [](const QString& name) { changeDevice(name.toStdString()); });

  addOption(addRow(row_height), "Prefer shared memory instead of GPU RAM", &SettingsManager::preferSharedMemory);
  addOption(addRow(row_height), "Show tooltips", &SettingsManager::showTooltips);
  addOption(addRow(row_height), "High resolution grain (requires more memory)", &SettingsManager::highResolutionGrain);

  QWidget* logRow = addRow(row_height);
  addOption(logRow, "Enable Velantor Log", &SettingsManager::enableLog);
  connect(place(new QPushButton("Open Log folder"), logRow, {400, 1}, 140), &QPushButton::pressed, openLogFolder);

  commands->addControl(velantor::command_show_settings,
                       place(new QPushButton("Close"), addRow(50), {250, row_top}, 100));

  applyStyleSheet(this, "settingsPanel", settingsDialogQss);
  // With no margins or spacing the size is the sum of the rows: 140 + 40 + 3 * 40 + 40 + 50 = 390
  // high and 600 wide. A new row makes the panel grow by itself.
  setFixedSize(layout()->sizeHint());
}

QWidget* SettingsPanel::addRow(int height) {
  auto* row = new QWidget(this);
  row->setFixedSize(panel_width, height);
  layout()->addWidget(row);
  return row;
}

// A plain widget draws none of its style sheet's background by itself.
void SettingsPanel::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

void SettingsPanel::showEvent(QShowEvent*) {
  const auto devices = getManager<DeviceManager>();
  deviceCombo_->clear();
  for (const DeviceEntry& device : devices->devices()) deviceCombo_->addItem(QString::fromStdString(device.name));
  if (devices->isSavedDeviceAvailable()) {
    // The entries were added in the order of `devices()`, which lets the selected index serve as
    // the row.
    deviceCombo_->setCurrentIndex(devices->selectedIndex());
  } else {
    deviceCombo_->addItem("No device selected");
    // The placeholder is the last entry: after two devices the count is 3 and its index 2.
    deviceCombo_->setCurrentIndex(deviceCombo_->count() - 1);
  }
}
