#pragma once

#include <optional>
#include <string>

#include "kernels/effect_kernel.h"
#include "kernels/grain/film_grain_generator.h"

namespace velantor {

/// Where a slider stands, from 0 to 1, plus its minimum. Saved looks depend on that sum.
template <class Range>
float range_position(const Range& range) {
  return (range.value - range.min) / (range.max - range.min) + range.min;
}

/// The strength that a grain slider stands for, from 0.2 to 1.
float grain_response(const states::Range& range);

/// What the two kinds of grain share: each softens the picture and then lays noise over it, new at every run.
class GrainKernel : public EffectKernel {
 public:
  using Kernel::process;
  void process() final;

  /// Fixes the pattern, from 0 to 1. Without a timer each run draws one.
  void set_timer(std::optional<float> timer) { timer_ = timer; }

 protected:
  GrainKernel(const void* command_queue, const std::string& kernel_name, const State& state, const Texture& source,
              const Texture& destination, bool wait_until_completed, const std::string& library_path);

  const states::Grain& grain() const { return state().grain_options; }
  FilmGrainGenerator::Options generator_options() const;
  /// For the shadows, the midtones and the highlights.
  math::float3 strength(float factor = 1) const;
  /// Texels of the negative for each pixel of the destination.
  float canvas_factor() const;

 private:
  /// The part of the image's width and height that the canvas stands for.
  virtual math::float2 frame_size() const { return {1, 1}; }
  /// How much the amount of grain widens the softening.
  virtual float softening() const = 0;
  /// Works on the destination in place. `timer`, from 0 to 1, chooses the pattern.
  virtual void add_grain(float timer) = 0;

  void soften();

  states::CanvasSize canvas_;  ///< As it was when the kernel was made.
  std::optional<float> timer_;
};

}  // namespace velantor
