#pragma once

#include <string>

#include "gpu/kernel.h"
#include "kernels/entry_point.h"
#include "kernels/safe_options.h"
#include "state/state.h"

namespace velantor {

/// One step of the film look, which reads its settings from its own copy of the edit.
///
/// Effects run in place, with one image as source and destination, so one that reads neighbours works from a copy.
/// Every effect is made for every render, switched on or not, and therefore leaves all GPU work to `process`.
class EffectKernel : public Kernel {
 public:
  EffectKernel(const void* command_queue, const std::string& kernel_name, const State& state, const Texture& source,
               const Texture& destination, bool wait_until_completed, const std::string& library_path);

  virtual void set_options(const State& state);

  /// True when, at its settings, the effect does nothing but clamp the colours to 0..1.
  virtual bool only_clamps() const { return false; }

 protected:
  /// The edit as `safe_options` leaves it.
  const State& state() const { return state_; }

  /// Copies the source to the destination, for an effect that has nothing to apply.
  void pass_through();

 private:
  State state_;
};

/// The base of an effect on one entry point. `using EffectKernelFor::EffectKernelFor` gives it the constructor that all
/// effects share. `Family` is for related effects that have more in common.
template <EntryPoint Entry, class Family = EffectKernel>
class EffectKernelFor : public Family {
 public:
  EffectKernelFor(const void* command_queue, const State& state, const Texture& source = {},
                  const Texture& destination = {}, bool wait_until_completed = default_wait_until_completed,
                  const std::string& library_path = {})
      : Family(command_queue, Entry.name, state, source, destination, wait_until_completed, library_path) {}
};

}  // namespace velantor
