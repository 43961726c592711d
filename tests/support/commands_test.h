/*
 * Starts the managers, switches undo on, clears the modifiers and publishes the UI state, in that
 * order, before a test body runs.
 */
#pragma once

#include <string>

#include "app/render/render_queue_manager.h"
#include "app/ui_manager.h"
#include "commands/command_manager.h"
#include "commands/undo_manager.h"
#include "support/app_test.h"

/// The managers as the main window leaves them after its start-up, without a picture.
class CommandsTest : public AppTest {
 protected:
  explicit CommandsTest(Films films = Films::bundled) {
    startManagers(films);
    getManager<UndoManager>()->setEnabled(true);
    commands().clearModifiers();
    publishUIState();
  }

  static CommandManager& commands() { return *getManager<CommandManager>(); }

  static void commitExposure(float stops) {
    edit().state.film.iso_index = stops;
    commit();
  }

  // Sends the press alone, so a test that holds a key down must also call release for it.
  static bool press(int key) { return commands().handleKey(key, QEvent::KeyPress); }
  static bool release(int key) { return commands().handleKey(key, QEvent::KeyRelease); }
};
