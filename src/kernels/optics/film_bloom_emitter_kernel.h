#pragma once

#include <string>

#include "gpu/kernel.h"

namespace velantor {

/// The negative of a picture, blurred: bright where the surroundings are dark.
class FilmBloomInverseMask final : public Kernel {
 public:
  FilmBloomInverseMask(const void* command_queue, float radius, Texture source, Texture destination,
                       bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  using Kernel::process;
  void process() override;

 private:
  float radius_;
};

/// Picks out the lights of a picture, softens them, and weighs them by how dark their surroundings are.
class FilmBloomEmitterKernel final : public Kernel {
 public:
  struct Options {
    float upper = 1;           ///< The luma from which a pixel is a light.
    float size = 0;            ///< The radius by which the lights are blurred.
    float brightness = 0;      ///< 1 raises the lights by two and a half stops.
    float inverse_radius = 0;  ///< How far the surroundings reach.
    float falloff = 0;         ///< From 0, which keeps the pixels that are no lights, to 1, which drops them.
  };

  FilmBloomEmitterKernel(const void* command_queue, const Options& options, Texture source, Texture destination,
                         bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  using Kernel::process;
  void process() override;

 private:
  Options options_;
};

}  // namespace velantor
