#include "app/render/workers.h"

#include <system_error>

void Workers::launch(const std::function<void()>& work, std::function<void()> done) {
  const std::uint64_t id = nextId_++;
  const auto body = [this, id, work] {
    work();
    guiThread_.post([this, id] { finish(id); });
  };
  Job& job = jobs_[id];
  job.done = std::move(done);
  try {
    job.thread = std::jthread(body);
  } catch (const std::system_error&) {
    body();  // Out of threads: holding the window is better than losing the job.
  }
}

void Workers::finish(std::uint64_t id) {
  auto job = jobs_.extract(id);
  if (!job) return;
  job.mapped().thread = {};  // Joins it.
  job.mapped().done();
}
