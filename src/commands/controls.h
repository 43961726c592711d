#pragma once

#include <functional>

// What a command knows of the editor's own widgets.

/// A widget that stays enabled while its command is disabled, and locks its contents instead: a tool panel.
class EditableControl {
 public:
  virtual ~EditableControl() = default;
  virtual void setEditable(bool editable) = 0;
};

/// A widget that runs its command when its like mark is clicked: an item of the film or the preset list.
class LikeableControl {
 public:
  virtual ~LikeableControl() = default;
  /// Calls `handler` at each click on the like mark, after the item has been selected, for as long as the item lives.
  virtual void connectLike(std::function<void()> handler) = 0;
};
