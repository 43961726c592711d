#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <type_traits>

#include "app/gui_thread.h"

/// Runs jobs on threads of their own and hands their results to the GUI thread, to which it belongs.
class Workers {
 public:
  /// Calls `work`, which must not throw, on a new thread, and then `done` with its result on this one.
  template <class Work, class Done>
  void start(Work work, Done done) {
    auto result = std::make_shared<std::invoke_result_t<Work>>();
    launch([result, work = std::move(work)]() mutable { *result = work(); },
           [result, done = std::move(done)] { done(*result); });
  }

  /// A job counts from `start` until its result is handed over.
  std::size_t count() const { return jobs_.size(); }

  /// Waits for the threads and drops their results, as the destructor does.
  void abandon() { jobs_.clear(); }

 private:
  struct Job {
    std::function<void()> done;
    std::jthread thread;
  };

  void launch(const std::function<void()>& work, std::function<void()> done);
  void finish(std::uint64_t id);

  GuiThread guiThread_;
  std::map<std::uint64_t, Job> jobs_;
  std::uint64_t nextId_ = 0;
};
