/*
 * Builds the main window and drives the program's life by timers. The constructor makes the
 * managers, init() builds the panels, starts the two running timers and restores the last session,
 * and showing the window leads after a short wait to the startup check and a fresh render. The
 * slow timer loads a pending picture, and the general one has the renderer retry what is pending.
 * Closing goes in steps: closeEvent() only asks for it, requestClose() starts a poll, and once
 * rendering and thumbnails are idle closeWindow() saves position and session and ends the event
 * loop.
 */
#include "ui/main_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <chrono>

#include "app/error_manager.h"
#include "app/integrity_manager.h"
#include "app/library/film_profile_manager.h"
#include "app/library/presets_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/photo/document_manager.h"
#include "app/render/device_manager.h"
#include "app/render/render_manager.h"
#include "app/render/render_queue_manager.h"
#include "app/render/thumbnail_builder.h"
#include "app/settings_manager.h"
#include "app/ui_manager.h"
#include "app/window_manager.h"
#include "base/folders.h"
#include "commands/command_manager.h"
#include "commands/undo_manager.h"
#include "state/preset_file.h"
#include "ui/lists/preset_info_dialog.h"
#include "ui/lists/thumbnail_image.h"
#include "ui/panels/client_panel.h"
#include "ui/panels/function_panel.h"
#include "ui/panels/preview_panel.h"
#include "ui/panels/toolbar_panel.h"
#include "ui/panels/tools_panel.h"
#include "ui/panels/utility_panel.h"
#include "ui/style/metrics.h"

namespace {

using velantor::log_category_mainwn;

constexpr std::chrono::milliseconds startup_delay{250};
constexpr std::chrono::milliseconds tick{100};
constexpr std::chrono::milliseconds slow_tick{1000};

constexpr QSize minimum_size(1200, 600);
constexpr int toolbar_height = 60;
constexpr int utility_height = 150;
constexpr QMargins body_margins(10, 0, 10, 0);
constexpr QMargins screen_margins(50, 50, 50, 50);

// The comma fold runs from left to right, so the managers are asked for in the order of the
// template arguments.
template <class... Managers>
void makeManagers() {
  (getManager<Managers>(), ...);
}

void restoreLastSession() {
  const auto films = getManager<FilmProfileManager>();
  // A reference, so what is set here goes into the queue's own record. Group and caption are in
  // place before publish() tells the observers.
  StateRecord& record = getManager<RenderQueueManager>()->stateRecord();
  record.captions.film_group = FilmProfileManager::all_films_group;
  if (record.captions.film_caption.empty()) record.captions.film_caption = films->firstProfileCaption();
  films->publish();
  record.from_preset = true;
  getManager<CommandManager>()->execute(velantor::command_restore_last_session);
}

void saveSessionPreset() {
  logInfo(velantor::log_category_cmds, "Saving this session preset");
  const std::string path = velantor::lastStateFilePath();
  if (!writePresetFile(PresetEntry(getManager<RenderQueueManager>()->stateRecord()), path)) {
    logError(velantor::log_category_cmds, "Could not save this session preset", path);
  }
}

/// Has the edit shown and rendered as it stands, which leaves nothing to undo.
void republishEdit() {
  getManager<UIManager>()->publishUIState();
  const auto renderQueue = getManager<RenderQueueManager>();
  renderQueue->stateRecord().no_undo = true;
  renderQueue->commit();
}

/// Whether it loaded.
bool loadPendingImage(const std::string& path) {
  logInfo(log_category_mainwn, "Loading pending image", path);
  const auto document = getManager<DocumentManager>();
  document->setLargestSide(getManager<DeviceManager>()->largestPictureSide());
  if (!document->loadImage(path)) {
    logError(log_category_mainwn, "Could not load image", path);
    getManager<WindowManager>()->postDialog(DialogType::ErrorBox,
                                            {"Could not load image " + path + "\n\nDetails: " + document->lastError()});
    return false;
  }
  // Comes before republishEdit(): the lists compare the cache key of this input picture when the
  // UI state is published, and drop their thumbnails if it differs.
  getManager<RenderManager>()->initWithImage(document->image());
  republishEdit();
  // The user may still look at the films, and leave with Cancel.
  if (const std::string refusal = document->refusal(); !refusal.empty()) {
    logInfo(log_category_mainwn, "OK will refuse:", refusal);
    getManager<WindowManager>()->postDialog(
        DialogType::ErrorBox,
        {"OK cannot save the picture into this file, which stays as it is.\n\nDetails: " + refusal});
  }
  return true;
}

}  // namespace

MainWindow::MainWindow() {
  // Observers are told in the order in which they subscribed, so these come before the panels.
  makeManagers<CommandManager, DocumentManager, ErrorManager, FilmProfileManager, RenderManager, UIManager,
               RenderQueueManager, UndoManager, PresetsManager, ThumbnailBuilder, SettingsManager, IntegrityManager>();
}

// The panels are deleted after this body, by the base class destructor, so the pointer to the
// window is withdrawn while they still exist.
MainWindow::~MainWindow() {
  keyProcessingEnabled = false;
  getManager<UIManager>()->setMainWindow(nullptr);
  logInfo(log_category_mainwn, "Destroying Window");
}

void MainWindow::init() {
  logInfo(log_category_mainwn, "Initialize");
  const auto ui = getManager<UIManager>();
  const auto undo = getManager<UndoManager>();
  setFocusPolicy(Qt::StrongFocus);
  winId();  // Makes the native window, whose screen gives the pixel ratio.
  ui->setMainWindow(this);

  // Undo stays off while the panels are built and the position is restored, and comes back before
  // restoreLastSession(), whose command is to be undoable.
  undo->setEnabled(false);
  setupUi();
  connectControls();
  generalTimer_.start(tick);
  slowTimer_.start(slow_tick);
  restoreWindowPosition();
  logInfo(log_category_mainwn, "Initialized");
  // The wait cursor stays until the first slow tick, which sets the arrow after it has tried a
  // pending picture.
  setCursor(Qt::WaitCursor);
  undo->setEnabled(true);

  keyProcessingEnabled = true;
  ui->publishUIState();
  restoreLastSession();  // A step of its own, which undo takes back.
}

void MainWindow::setupUi() {
  setWindowTitle("Velantor");
  setProperty("class", "mainWindow");
  setMinimumSize(minimum_size);

  auto* toolbar = new ToolbarPanel(this);
  toolbar->setFixedHeight(toolbar_height);
  toolbar->connect();
  auto* functions = new FunctionPanel(this);
  functions->setFixedWidth(side_panel_width);
  auto* tools = new ToolsPanel(this);
  tools->setFixedWidth(side_panel_width);
  auto* client = new ClientPanel(this);
  client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* utility = new UtilityPanel(this);
  utility->setFixedHeight(utility_height);

  auto* center = new QVBoxLayout;
  center->addWidget(client);
  center->addWidget(utility);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(body_margins);
  body->addWidget(functions);
  body->addLayout(center);
  body->addWidget(tools);

  setCentralWidget(new QWidget(this));
  // The layout moves the panels from the window to the central widget, so they are no longer
  // direct children. The searches in showNoPicture() still find them, because they go through all
  // levels.
  auto* column = new QVBoxLayout(centralWidget());
  column->setContentsMargins({});
  column->addWidget(toolbar);
  column->addLayout(body);
}

// startupTimer_ and closeRequestTimer_ are only connected here; showEvent() and requestClose()
// start them.
void MainWindow::connectControls() {
  startupTimer_.setSingleShot(true);
  connect(&startupTimer_, &QTimer::timeout, this, &MainWindow::timer_StartupWindowUpdate);
  connect(&generalTimer_, &QTimer::timeout, this, &MainWindow::timer_GeneralUpdate);
  connect(&slowTimer_, &QTimer::timeout, this, &MainWindow::timer_GeneralUpdateSlow);
  connect(&closeRequestTimer_, &QTimer::timeout, this, &MainWindow::timer_CloseWindowRequest);
}

WindowResult MainWindow::runPresetInfoDialog(PresetEntry& entry) {
  // exec() runs an event loop of its own, so the window's timers go on while the dialog is open.
  PresetInfoDialog dialog(entry);
  if (dialog.exec() != QDialog::Accepted) return {};
  return {.accepted = true, .rewrittenPreset = dialog.rewrittenPreset()};
}

void MainWindow::showEvent(QShowEvent*) { startupTimer_.start(startup_delay); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // An accepted event would hide the window at once, before the running jobs are done and the
  // session is saved.
  event->ignore();
  getManager<UIManager>()->requestExit(false);
}

void MainWindow::requestClose() {
  // Without its ticks this window has no pending render retried, so the renderer can become idle.
  generalTimer_.stop();
  closeRequestTimer_.start(tick);
}

void MainWindow::timer_StartupWindowUpdate() {
  startupDone_ = true;
  getManager<IntegrityManager>()->readyOrResolve();
  republishEdit();
}

void MainWindow::timer_GeneralUpdate() { getManager<RenderManager>()->retryPending(); }

void MainWindow::timer_GeneralUpdateSlow() {
  const auto document = getManager<DocumentManager>();
  if (const std::string path = document->pendingImagePath();
      !path.empty() && !getManager<UIManager>()->exitRequested()) {
    // Cleared before loading, so a file that fails is not tried again every second.
    document->setPendingImagePath({});
    // If a later picture fails while an earlier one is still loaded, the preview is left alone.
    if (!loadPendingImage(path) && document->hasNoPicture()) showNoPicture(path);
  }
  setCursor(Qt::ArrowCursor);
}

void MainWindow::showNoPicture(const std::string& path) {
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  findChild<PreviewPanel*>()->showNoPicture("There is no picture: Velantor could not open “" + name +
                                            "”.\nCancel leaves the file as it was.");
  // They choose their words when painted, so a repaint turns “Loading...” into “No picture”.
  for (auto* thumbnail : findChildren<ThumbnailImage*>()) thumbnail->update();
}

void MainWindow::timer_CloseWindowRequest() {
  if (getManager<RenderManager>()->isBusy() || getManager<ThumbnailBuilder>()->hasRunningJobs()) return;
  closeRequestTimer_.stop();
  closeWindow();
}

void MainWindow::closeWindow() {
  logInfo(log_category_mainwn, "Close Window");
  storeWindowPosition();
  saveSessionPreset();
  QCoreApplication::exit(exitCode_);
}

void MainWindow::restoreWindowPosition() {
  const auto settings = getManager<SettingsManager>();
  // value() gives null for an index out of range, such as -1, or 1 when only one screen is left.
  const QScreen* screen = QGuiApplication::screens().value(settings->windowScreen);
  if (!screen) {
    logInfo(log_category_mainwn, "Set default window position");
    setGeometry(QGuiApplication::primaryScreen()->availableGeometry() - screen_margins);
    return;
  }
  const QRect stored(settings->windowX, settings->windowY, settings->windowWidth, settings->windowHeight);
  logInfo(log_category_mainwn, "Set window position: ", stored.x(), stored.y(), stored.width(), stored.height());
  const QRect available = screen->availableGeometry();
  // The stored area has to fit wholly. Otherwise an available area of 1920 by 1080 at (0, 0) gives
  // a window of 1820 by 980 at (50, 50).
  setGeometry(available.contains(stored) ? stored : available - screen_margins);
}

void MainWindow::storeWindowPosition() const {
  const QRect area = geometry();
  logInfo(log_category_mainwn, "Store window position:", area.x(), area.y(), area.width(), area.height());
  const auto settings = getManager<SettingsManager>();
  area.getRect(&settings->windowX, &settings->windowY, &settings->windowWidth, &settings->windowHeight);
  // With the centre outside all screens, screenAt() is null and the index becomes -1, which
  // restoreWindowPosition() answers with the default place.
  settings->windowScreen = QGuiApplication::screens().indexOf(QGuiApplication::screenAt(area.center()));
  getManager<UIManager>()->storeSettings();
  settings->save();
}
