#pragma once

#include "kernels/effect_kernel.h"

namespace velantor {

/// Mixes the whole look with the unprocessed picture, whose alpha the result takes.
class OutputBlendKernel final : public EffectKernel {
 public:
  OutputBlendKernel(const void* command_queue, const State& state, Texture unprocessed, const Texture& source = {},
                    const Texture& destination = {}, bool wait_until_completed = default_wait_until_completed,
                    const std::string& library_path = {})
      : EffectKernel(command_queue, "kernel_velantor_output_blend", state, source, destination, wait_until_completed,
                     library_path),
        unprocessed_(std::move(unprocessed)) {}

  void set_blend_source(Texture unprocessed) { unprocessed_ = std::move(unprocessed); }

  void setup(CommandEncoder& encoder) override { encoder.set_from(2, unprocessed_, opacity()); }

  /// Leaves the alpha out of account, since nothing after this kernel uses it.
  bool is_identity() const override { return opacity() == 1; }

 private:
  float opacity() const { return ValueRange::remap(state().output.opacity); }

  Texture unprocessed_;
};

}  // namespace velantor
