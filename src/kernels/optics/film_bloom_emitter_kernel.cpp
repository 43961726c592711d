/*
 * Builds the light layer of a film glow: lights are picked out, blurred, brightened and then
 * weighted by a blurred negative. The destination holds the lights through all the steps, and one
 * half-float texture holds the negative.
 */
#include "kernels/optics/film_bloom_emitter_kernel.h"

#include <utility>

#include "kernels/ops/fast_blur.h"
#include "kernels/ops/work_texture.h"

namespace velantor {
namespace {

// A stop is a doubling, so a brightness of 0.4 makes one stop and the lights twice as bright.
constexpr float stops_at_full_brightness = 2.5f;

}  // namespace

FilmBloomInverseMask::FilmBloomInverseMask(const void* command_queue, float radius, Texture source, Texture destination,
                                           bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "kernel_glowReveresedEdges", std::move(source), std::move(destination),
             wait_until_completed, std::move(library_path)),
      radius_(radius) {}

void FilmBloomInverseMask::process() {
  // The base class's process() writes the negative, and the blur then works on it in place.
  Kernel::process();
  make_step<FastBlur>(get_destination(), get_destination(), radius_).process();
}

FilmBloomEmitterKernel::FilmBloomEmitterKernel(const void* command_queue, const Options& options, Texture source,
                                               Texture destination, bool wait_until_completed, std::string library_path)
    : Kernel(command_queue, "kernel_glowUpperThreshold", std::move(source), std::move(destination),
             wait_until_completed, std::move(library_path)),
      options_(options) {}

void FilmBloomEmitterKernel::process() {
  const Texture& lights = get_destination();
  // Throws on an empty source before the destination is touched.
  const Texture surroundings = make_half_work_texture(*this, get_source());

  launch(lights, get_source(), lights, options_.upper, options_.falloff);
  // Has to come before the blur of the lights, as the negative is taken from their sharp form.
  make_step<FilmBloomInverseMask>(options_.inverse_radius, lights, surroundings).process();
  make_step<FastBlur>(lights, lights, options_.size).process();
  make_step<Function>("kernel_glowBrightness")
      .launch(lights, lights, lights, options_.brightness * stops_at_full_brightness);
  make_step<Function>("kernel_glowBlendInverseMask").launch(lights, lights, lights, surroundings);
}

}  // namespace velantor
