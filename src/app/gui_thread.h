#pragma once

#include <QObject>
#include <functional>
#include <mutex>
#include <queue>

/// Made on the GUI thread, it hands tasks from any thread to that one. Those still waiting when it goes are dropped.
class GuiThread final : public QObject {
  Q_OBJECT

 public:
  GuiThread();

  void post(std::function<void()> task);

 signals:
  void posted();

 private:
  void runNext();

  // The tasks wait here and not in Qt's own queue, whose lock the thread sanitizer cannot see.
  std::mutex mutex_;
  std::queue<std::function<void()>> tasks_;
};
