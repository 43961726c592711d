#pragma once

#include <QObject>
#include <utility>

/// Made on the GUI thread, it hands tasks from any thread to that one. Those still waiting when it goes are dropped.
class GuiThread {
 public:
  template <class Task>
  void post(Task task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
  }

 private:
  QObject context_;
};
