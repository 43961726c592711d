#include "commands/command_manager.h"

#include "app/error_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/ui_manager.h"
#include "commands/undo_manager.h"

CommandManager::CommandManager() { container_.registerAll(); }

void CommandManager::init() {
  const auto ui = getManager<UIManager>();
  const auto renderQueue = getManager<RenderQueueManager>();
  // The history must hear of an edit first, for the flags of Undo and Redo to take that edit into account.
  getManager<UndoManager>();

  uiStates_ = ui->uiStateObservable().subscribe([this](const UIState& state) { container_.updateFlags(state); });
  const auto refresh = [this, ui](const auto&) { container_.updateFlags(ui->uiState()); };
  edits_ = renderQueue->getStateObservable().subscribe(refresh);
  // A pending error stops the edits, so Apply would not hear of it from them.
  errors_ = getManager<ErrorManager>()->errorObservable().subscribe(refresh);
}

void CommandManager::execute(const std::string& name) {
  if (const auto command = getCommand(name)) command->execute();
}

std::shared_ptr<Command> CommandManager::bind(const std::string& name, QWidget* widget) {
  auto command = getCommand(name);
  if (!command) {
    logError(velantor::log_category_cmdmgr, "Unable to add control - command not found");
  } else if (widget) {
    command->addWidget(widget);
  }
  return command;
}

bool CommandManager::handleKey(int key, int eventType) {
  const bool isModifier = key == Qt::Key_Shift || key == Qt::Key_Control;
  if (isModifier && eventType == QEvent::KeyPress) {
    heldModifiers.insert(key);
    return true;
  }
  if (isModifier && eventType == QEvent::KeyRelease) {
    heldModifiers.erase(key);
    return true;
  }
  for (const auto& [name, command] : container_.commands()) {
    if (command->flags().active && command->handleKey(key, eventType)) return true;
  }
  return false;
}
