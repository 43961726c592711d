#pragma once

#include <string>

#include "state/state.h"

/// What the panels show beside a state.
struct StateCaptions {
  std::string film_caption;
  std::string film_group;
  std::string print_caption;
  // The tool's profile chooser stands on "Custom".
  bool grain_custom = false;
  bool bloom_custom = false;
  bool halation_custom = false;
  bool damage_custom = false;
};

/// A state as it travels through the editor. The flags describe one publication, after which they are cleared.
struct StateRecord {
  velantor::State state;
  bool from_history = false;  ///< Replays an undo or a redo step.
  bool no_render = false;     ///< The picture stays the same.
  bool no_undo = false;
  bool from_preset = false;
  bool from_tool = false;      ///< A tool panel's own edit, for which the panels need not reload their controls.
  bool from_original = false;  ///< The preset was the neutral one.
  StateCaptions captions;

  void clearFlags() { from_history = no_render = no_undo = from_preset = from_tool = from_original = false; }
};
