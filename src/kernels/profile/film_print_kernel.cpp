/*
 * Applies the print settings through a 3D LUT that is baked at the first `setup` after the options
 * change, and passes `opacity` along as the strength of the result. An opacity of 0 makes the
 * effect an identity.
 */
#include "kernels/profile/film_print_kernel.h"

#include <algorithm>
#include <cmath>

#include "gpu/lut/clut_identity.h"

namespace velantor {

void FilmPrintKernel::set_options(const State& state) {
  EffectKernel::set_options(state);
  lut_.reset();
}

void FilmPrintKernel::setup(CommandEncoder& encoder) {
  if (!lut_) lut_ = bake_lut();
  encoder.set_from(2, *lut_, opacity());
}

float FilmPrintKernel::exposure() const {
  constexpr float last_tabled_stop = 3;
  return std::clamp(state().print_options.exposure, -last_tabled_stop, last_tabled_stop);
}

// Even a neutral LUT moves colours by up to half a cell, so it is faded in as the settings leave neutral.
float FilmPrintKernel::opacity() const {
  const auto& print = state().print_options;
  if (print.print_film_emulation) return 1;
  // Exposure counts as a share of its limit of 3. The fade is short: an exposure of 0.003 alone
  // gives a deviation of 0.001 and an opacity of about 0.41, and a deviation of 0.0035 already
  // reaches 1.
  const float deviation = std::abs(exposure() / 3) + std::abs(ValueRange::remap(print.tonal_contrast)) +
                          std::abs(ValueRange::remap(print.color_density));
  return std::min(std::log1p(500 * deviation), 1.0f);
}

std::unique_ptr<CLut> FilmPrintKernel::bake_lut() const {
  constexpr std::size_t lut_size = 65;
  const auto& print = state().print_options;
  auto lut = std::make_unique<CLut3DIdentity>(get_command_queue(), lut_size);
  const Texture& cube = lut->get_texture();
  // The identity cube is both input and output, and `update_table` has to follow the rewrite.
  make_step<Function>("kernel_film_print_lut")
      .launch(cube, cube, exposure(), print.print_film_emulation, ValueRange::remap(print.tonal_contrast),
              print.print_density, ValueRange::remap(print.color_density), print.print_model);
  lut->update_table();
  return lut;
}

}  // namespace velantor
