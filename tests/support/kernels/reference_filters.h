#pragma once

#include <array>
#include <vector>

#include "gpu/modes.h"
#include "support/image.h"
#include "support/kernels/reference_colors.h"

// The image operations written out plainly for the host, for the tests to hold the device against.
namespace velantor::test::reference {

float luma(const Pixel& color);
Pixel to_lab(const Pixel& rgb);
Pixel to_rgb(const Pixel& lab);

/// The positions in `image` of the pixels of a picture of another size, read with `read`.
Image resample(const Image& image, int width, int height, const std::function<Pixel(float x, float y)>& read);
Image resample_bilinear(const Image& image, int width, int height);

std::vector<float> gaussian(int size, float sigma);
/// Filters one channel along the rows and then the columns.
Image convolve(Image image, int channel, const std::vector<float>& weights, VLTR_EdgeMode edge = VLTR_ADDRESS_CLAMP);
/// A channel with a slope is blurred as 2 to the power of `value * slope - 1`.
Image gaussian_blur(Image image, const Pixel& radius, float accuracy, const Pixel& slope = {});

/// The two passes of a fast blur with these weights.
Image paired_blur(const Image& image, const std::vector<float>& weights);
Image fast_blur(const Image& image, float radius);

Image edges(const Image& image, float smoothing, float post_blur, float radius, float strength);

Image dilate(const Image& image, int size);
Image erode(const Image& image, int size);
Image saturation_average(const Image& image, int size);

}  // namespace velantor::test::reference
