#pragma once

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gpu/pass_kernel.h"
#include "overscan/patch_cache.h"
#include "overscan/patch_params_cache.h"

namespace velantor {

/// Scatters the marks of one type of damage over the picture. Each mark costs only the pixels that it covers.
class PatchKernel final : public PassKernel {
 public:
  struct Options {
    bool amount_jitter = false;  ///< Draws a few marks less, at random, unless they are frozen.
    bool freeze = false;         ///< Takes each mark's image and place from the `patch_params_cache`.
    Texture mask;                ///< The gate mask. Empty, or with one row or column, it is none.
    /// The film runs across the picture, so each mark turns a quarter: what runs along the film runs across too.
    bool film_runs_across = false;
  };

  PatchKernel(const void* command_queue, states::PatchState type, std::shared_ptr<PatchBundle> bundle, Options options,
              Texture source = {}, Texture destination = {}, bool wait_until_completed = default_wait_until_completed,
              std::string library_path = {});

  using Kernel::process;
  void process() override;

 private:
  std::size_t count_marks();
  PatchTexture choose_image(const std::vector<std::size_t>& sizes, std::size_t slot);
  patch_params_t place(std::size_t slot);
  patch_params_t random_placement();
  void draw(Function& painter, const PatchTexture& image, const patch_params_t& params);
  float uniform(float low, float high);

  states::PatchState type_;
  std::shared_ptr<PatchBundle> bundle_;
  Options options_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace velantor
