/*
 * Hands a stock's three exposure LUTs and its settings to the entry point, with a weight for the
 * normal LUT.
 */
#include "kernels/profile/film_profile_kernel.h"

#include <cmath>

#include "gpu/lut/clut.h"

namespace velantor {
namespace {

// The values are the indices that `get_clut` takes.
enum Exposure { under, normal, over };

}  // namespace

void FilmBaseProfileKernel::setup(CommandEncoder& encoder) {
  const FilmProfile& luts = *profile();
  const float push = stock().iso_index;
  // The weight is 1 at an index of 0 and falls to about 0.14 at -1 or 1.
  const float normal_share = std::exp(-2 * push * push);
  encoder.set_from(2, *luts.get_clut(under), *luts.get_clut(normal), *luts.get_clut(over),
                   ValueRange::remap(stock().opacity), push, normal_share, compresses(),
                   ValueRange::remap(stock().compression_impact), stock().compensate_paper);
}

bool FilmBaseProfileKernel::is_complete(const FilmProfile& profile) const {
  return profile.get_clut(under) && profile.get_clut(normal) && profile.get_clut(over);
}

}  // namespace velantor
