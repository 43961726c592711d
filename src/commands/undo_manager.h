#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/manager_base.h"
#include "base/subject.h"
#include "state/state_record.h"

class RenderQueueManager;
class UIManager;

/// Keeps a snapshot of every published edit, and steps back and forth through them. GUI thread only.
class UndoManager final : public ManagerBase {
 public:
  void init() override;
  int priority() const override { return 4; }
  std::string name() const override { return "Undo Manager"; }

  /// Nothing is recorded until this is switched on.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Starts the history afresh, with the current edit as the one that cannot be undone.
  void saveInitialState();

  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ + 1 < history_.size(); }
  // At the end of the history these only write to the log.
  void undo();
  void redo();

 private:
  void saveState();
  void applyCurrent();

  bool enabled_ = false;
  std::vector<StateRecord> history_;  ///< Oldest first; never empty after `init`.
  std::size_t position_ = 0;          ///< Of the snapshot that is being shown.

  std::shared_ptr<RenderQueueManager> renderQueue_;
  std::shared_ptr<UIManager> ui_;
  velantor::Subscription edits_;
};
