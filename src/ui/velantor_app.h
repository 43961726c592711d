#pragma once

#include <QApplication>
#include <set>

class QKeyEvent;
class QMouseEvent;

/// The application object. It brings the managers up and down, and offers keys to the commands before the widgets.
class VelantorApp : public QApplication {
  Q_OBJECT

 public:
  VelantorApp(int& argc, char** argv);
  ~VelantorApp() override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  bool routesEvents() const;
  /// True when a command took the key.
  bool handleKey(const QKeyEvent& event);
  bool notifyMousePress(QObject* receiver, QMouseEvent* event);

  /// Qt passes one key event through `notify` several times; the commands get each press and its release once.
  std::set<int> pressedKeys_;
};
