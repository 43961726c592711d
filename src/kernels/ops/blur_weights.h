#pragma once

#include <cstddef>
#include <vector>

namespace velantor {

/// The radius in pixels that a blur works with: 0 for one that is negative or not finite, and never above 65536.
float usable_radius(float radius);

/// `size` samples of a Gaussian around the middle one, which sum to 1.
void make_gaussian_weights(std::vector<float>& weights, std::size_t size, float sigma);

/// A bell of three parabolas that reaches 1.5 radii to each side and sums to 1. Radius 0 gives the single weight 1.
void make_smooth_weights(float radius, std::vector<float>& weights);

}  // namespace velantor
