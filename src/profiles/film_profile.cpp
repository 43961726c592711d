/*
 * Turns decoded square LUTs into 3D lookup textures, loading each as a float image of four
 * channels before it is transformed.
 */
#include "profiles/film_profile.h"

#include <stdexcept>

#include "gpu/lut/clut_input.h"
#include "gpu/lut/clut_transform.h"

namespace velantor {
namespace {

std::vector<float> texels_of(const SquareLut& lut) {
  // Starting from 1 sets the fourth channel; the loop overwrites the other three.
  std::vector<float> texels(lut.pixels.size() * 4, 1.0f);
  for (std::size_t index = 0; index < lut.pixels.size(); ++index) {
    for (std::size_t c = 0; c < 3; ++c) texels[index * 4 + c] = lut.pixels[index][c] / SquareLut::white;
  }
  return texels;
}

}  // namespace

FilmProfile::FilmProfile(const void* command_queue, const std::vector<SquareLut>& luts) {
  for (std::size_t index = 0; index < luts.size(); ++index) {
    CLutSquareInput square(command_queue);
    if (const Error error = square.load_from_data(texels_of(luts[index]), SquareLut::side, SquareLut::side)) {
      throw std::runtime_error(error.message());
    }
    // `at` throws when there are more LUTs than places, and places without a LUT stay null.
    cluts_.at(index) = std::make_shared<CLutTransform>(command_queue, square, CLut::Type::lut_3d);
  }
}

}  // namespace velantor
