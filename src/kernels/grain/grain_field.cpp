#include "kernels/grain/grain_field.h"

#include <algorithm>

namespace velantor {
namespace {

constexpr int window = 3;
constexpr std::size_t texel_bytes = 4 * sizeof(std::int16_t);

GrainField::Axis make_axis(int texels, int pixels, float magnification) {
  const float shown = texels / magnification;
  const int reached = static_cast<int>(std::min<float>(texels, shown + window));
  const bool sparse = window * pixels < reached;
  return {texels, sparse ? window * pixels : reached, shown / std::max(pixels - 1, 1), sparse};
}

}  // namespace

GrainField::GrainField(const void* command_queue, PlaneSize size, PlaneSize picture, float magnification)
    : across_(make_axis(size.width, picture.width, magnification)),
      down_(make_axis(size.height, picture.height, magnification)),
      texels_(MemoryHolder::Make(command_queue, stored_size().area() * texel_bytes)) {}

}  // namespace velantor
