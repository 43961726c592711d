/*
 * Runs one queued task per signal, so runNext() finds a task waiting. It unlocks before the task
 * runs, which lets the task post another.
 */
#include "app/gui_thread.h"

#include <utility>

GuiThread::GuiThread() { connect(this, &GuiThread::posted, this, &GuiThread::runNext, Qt::QueuedConnection); }

void GuiThread::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push(std::move(task));
  }
  emit posted();
}

void GuiThread::runNext() {
  std::unique_lock lock(mutex_);
  const auto task = std::move(tasks_.front());
  tasks_.pop();
  lock.unlock();
  task();
}
