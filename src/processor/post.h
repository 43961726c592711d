#pragma once

#include <memory>
#include <string>

#include "processor/chain.h"

namespace velantor {
class ClippingColorsKernel;
class FalseColorsKernel;
class OutputBlendKernel;
}  // namespace velantor

namespace velantor::processor {

/// What follows the film emulation: the output opacity, gate weave, and the overlays for checking exposure.
class Post final : public Chain {
 public:
  Post(const void* command_queue, const State& state, const Texture& source = {}, const Texture& unprocessed = {},
       const Texture& destination = {}, bool wait_until_completed = false, const std::string& library_path = {});

  void update(const State& state) override;
  /// The picture that the output opacity mixes back in.
  void set_blend_source(const Texture& unprocessed);

 private:
  std::shared_ptr<OutputBlendKernel> output_blend_;
  std::shared_ptr<FalseColorsKernel> false_colors_;
  std::shared_ptr<ClippingColorsKernel> clipping_colors_;
};

}  // namespace velantor::processor
