/*
 * Computes the one-dimensional weights that the blurs apply along rows and columns, and limits the
 * radii they accept. Both bells are sampled around a middle weight and then divided by their sum,
 * so a blur keeps the brightness of the image.
 */
#include "kernels/ops/blur_weights.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velantor {
namespace {

constexpr float max_radius = 65536;
/// The smooth bell is always applied at full resolution, so its cost grows with its radius.
constexpr float max_smooth_radius = 512;
constexpr float smooth_support = 1.5f;

void normalize(std::vector<float>& weights) {
  const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
  for (float& weight : weights) weight /= sum;
}

float smooth_bell(float position) {
  const float distance = std::abs(position);
  if (distance >= smooth_support) return 0;
  if (distance > 0.5f) return (distance - smooth_support) * (distance - smooth_support) * 0.5f;
  return 4.0f / 3 - distance * distance;
}

}  // namespace

// The finite check comes first because clamp would let a NaN through.
float usable_radius(float radius) { return std::isfinite(radius) ? std::clamp(radius, 0.0f, max_radius) : 0; }

void make_gaussian_weights(std::vector<float>& weights, std::size_t size, float sigma) {
  weights.resize(size);
  const std::size_t middle = size / 2;
  for (std::size_t i = 0; i < size; ++i) {
    // The middle is set to 0 outright, so that a sigma of 0 does not divide 0 by 0 there.
    const float distance = i == middle ? 0 : (static_cast<float>(i) - static_cast<float>(middle)) / sigma;
    weights[i] = std::exp(-0.5f * distance * distance);
  }
  normalize(weights);
}

void make_smooth_weights(float radius, std::vector<float>& weights) {
  radius = std::min(usable_radius(radius), max_smooth_radius);
  if (radius == 0) {
    weights = {1};
    return;
  }
  const int support = std::max(static_cast<int>(std::ceil(smooth_support * radius)), 4);
  const int half = (support + 1) / 2;
  // The reach is always odd: a half of 8 gives 13, and a half of 3 gives 7. FastBlur takes the
  // weights of a side in pairs with the middle one, and relies on this.
  const int reach = half + (half % 2 == 0 ? 5 : 4);

  weights.clear();
  for (int offset = -reach; offset <= reach; ++offset)
    weights.push_back(smooth_bell(static_cast<float>(offset) / radius));
  normalize(weights);
}

}  // namespace velantor
