#pragma once

#include <memory>
#include <optional>

#include "base/never_destroyed.h"
#include "kernels/effect_kernel.h"
#include "profiles/lut_key.h"
#include "profiles/profile_cache.h"

namespace velantor {

/// An effect that applies the LUTs of a `Profile` from the library, and copies the picture when there are none. The
/// profile's file is opened only when the effect is about to run.
template <class Profile, EntryPoint Entry>
class ProfileKernel : public EffectKernelFor<Entry> {
 public:
  using EffectKernelFor<Entry>::EffectKernelFor;
  using Kernel::process;

  void set_options(const State& state) override {
    EffectKernel::set_options(state);
    profile_.reset();
  }

  bool is_identity() const override { return !profile() || !is_complete(*profile()); }

  void process() override { is_identity() ? this->pass_through() : Kernel::process(); }

 protected:
  virtual const states::CLutFile& file() const = 0;
  /// Whether the profile has every LUT that the entry point reads.
  virtual bool is_complete(const Profile& profile) const = 0;

  const std::shared_ptr<Profile>& profile() const {
    static auto& cache = never_destroyed<impl::ProfileCache<Profile>>();
    if (!profile_) {
      profile_ = cache.get(this->get_command_queue(), file().get_path(), file().get_cache_dir_path(), lut_key());
    }
    return *profile_;
  }

 private:
  mutable std::optional<std::shared_ptr<Profile>> profile_;  ///< Holds null when the cache had none.
};

}  // namespace velantor
