#pragma once

#include <QAbstractButton>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "support/app_test.h"
#include "ui/main_window.h"
#include "ui/velantor_document_app.h"

/// Runs the whole editor in the test's process, without a display and with a data folder of its own.
class EditorSession : public AppTest {
 protected:
  EditorSession();
  ~EditorSession() override;

  /// Starts the editor on `photoPath` and shows its window, without handling any events.
  void launch();
  /// Launches it with the film library; returns when the first render is on the screen.
  void open();
  /// Destroys the window and the application, after which the editor can be launched again.
  void shutDown();

  /// Returns when the newest edit has been rendered. Throws when that takes too long, or when a dialog comes up first,
  /// which it closes.
  static void settle();

  static void click(QWidget* widget);
  /// Clicks the visible button that has this text or style class, in `root` or else in the main window.
  void click(const QString& name, QWidget* root = nullptr) const;
  QAbstractButton* button(const QString& name, QWidget* root = nullptr) const;
  void press(Qt::Key key) const;

  template <class Widget>
  Widget* find(const QString& name = {}) const {
    return window->findChild<Widget*>(name);
  }
  /// What the raster view shows.
  QImage preview() const;

  std::string photoPath;  ///< A small colourful picture, unless the test replaces it.
  std::unique_ptr<VelantorDocumentApp> application;
  std::unique_ptr<MainWindow> window;

 private:
  int argc_ = 0;
  std::vector<char*> argv_;
};
