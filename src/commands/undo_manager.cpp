/*
 * Records edits as they are published and puts earlier ones back. Undo and redo move `position_`
 * and commit the snapshot found there, and `from_history` keeps the subscription from recording it
 * as new. `init` has to come first, as it fetches the managers and takes the first snapshot.
 */
#include "commands/undo_manager.h"

#include "app/logger.h"
#include "app/manager_registry.h"
#include "app/render/render_queue_manager.h"
#include "app/ui_manager.h"

void UndoManager::init() {
  renderQueue_ = getManager<RenderQueueManager>();
  ui_ = getManager<UIManager>();
  saveInitialState();
  edits_ = renderQueue_->getStateObservable().subscribe([this](const StateRecord& record) {
    if (enabled_ && !record.from_history && !record.no_undo) saveState();
  });
}

void UndoManager::saveInitialState() {
  history_ = {renderQueue_->stateRecord()};
  position_ = 0;
}

void UndoManager::saveState() {
  // Drops what could be redone. At position 1 of 4 snapshots, two stay and the new one gets index
  // 2.
  history_.resize(++position_);
  history_.emplace_back(renderQueue_->stateRecord()).clearFlags();
}

void UndoManager::undo() {
  if (!canUndo()) return logError(velantor::log_category_undmgr, "Wrong undo state");
  --position_;
  applyCurrent();
}

void UndoManager::redo() {
  if (!canRedo()) return logError(velantor::log_category_undmgr, "Wrong redo state");
  ++position_;
  applyCurrent();
}

void UndoManager::applyCurrent() {
  StateRecord& record = renderQueue_->stateRecord();
  record = history_[position_];
  // Set after the copy, which would overwrite it.
  record.from_history = true;
  renderQueue_->commit();
  ui_->publishUIState();
}
