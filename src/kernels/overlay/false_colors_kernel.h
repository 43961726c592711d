#pragma once

#include <string>

#include "kernels/overlay/overlay_kernel.h"

namespace velantor {

/// Shows the exposure zones of the picture in sixteen colours. Its own overlay is the legend's grey ramp, which is
/// drawn first and so takes the colours of the zones.
class FalseColorsKernel final : public OverlayKernel {
 public:
  struct Options {
    bool show_legend = true;
  };

  FalseColorsKernel(const void* command_queue, Options options, const Texture& source = {},
                    const Texture& destination = {}, bool wait_until_completed = default_wait_until_completed,
                    const std::string& library_path = {});

  void set_options(const Options& options) { options_ = options; }

  using Kernel::process;
  void process() override;

 private:
  void recolor(const Texture& source);

  Options options_;
};

}  // namespace velantor
