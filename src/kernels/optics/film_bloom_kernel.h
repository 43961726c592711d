#pragma once

#include <string>

#include "kernels/ops/texel_buffer.h"
#include "kernels/optics/glow_effect.h"

namespace velantor {

/// The soft glow around lights that stand out from their surroundings.
class FilmBloomKernel final : public GlowEffect {
 public:
  /// `VLTR_BloomOptions` in bloom_layer.cl.
  struct LayerOptions {
    float lights_mask_level = 0;
    float impact = 0;
    float saturation = 0;
  };

  /// All that the pass at full size needs.
  struct Layers {
    TexelBuffer glow;
    LayerOptions options{};
  };

  FilmBloomKernel(const void* command_queue, const State& state, const Texture& source = {},
                  const Texture& destination = {}, bool wait_until_completed = default_wait_until_completed,
                  const std::string& library_path = {});

  using Kernel::process;
  void process() override;
  bool is_identity() const override;

  /// The work on the reduced copy of the source.
  Layers make_layers() const;
};

}  // namespace velantor
