/*
 * Recomputes the blurs, window filters and edge map on the host, pixel by pixel. Most filters are
 * a pass along rows followed by one along columns, where the second reads the output of the first.
 * Large blurs first shrink the picture, blur it with a shorter kernel and scale the result up
 * again. Positions, rounding and edge handling are part of the result, so a change to any of them
 * shifts what the filters return.
 */
#include "support/kernels/reference_filters.h"

#include <algorithm>
#include <cmath>

namespace velantor::test::reference {
namespace {

/// Keeps the alpha.
Pixel converted(Pixel pixel, Rgb (*convert)(const Rgb&)) {
  std::ranges::copy(convert({pixel[0], pixel[1], pixel[2]}), pixel.begin());
  return pixel;
}

/// Runs `pass(image, dx, dy)` along the rows and then along the columns.
template <class Pass>
Image both_ways(const Image& image, Pass pass) {
  return pass(pass(image, 1, 0), 0, 1);
}

/// Replaces each pixel by `combine` of the pixels of its window.
Image window_filter(const Image& image, int size, const std::function<Pixel(const std::vector<Pixel>&)>& combine) {
  return both_ways(image, [&](const Image& in, int dx, int dy) {
    return Image::generate(in.width, in.height, [&](int x, int y) {
      // Whole-number division leaves all columns but the last in place. At width 37, column 36
      // becomes 36 * 37 / 36 = 37, one past the edge, so with size 1 its window holds column 36
      // three times.
      const int center_x = x * in.width / std::max(in.width - 1, 1);
      const int center_y = y * in.height / std::max(in.height - 1, 1);
      std::vector<Pixel> window;
      // Gives 2 * size + 1 pixels with the centre at index size, on which saturation_average
      // relies.
      for (int i = -size; i <= size; ++i) window.push_back(in.at(center_x + i * dx, center_y + i * dy));
      return combine(window);
    });
  });
}

template <class Choose>
Image extreme(const Image& image, int size, float start, Choose choose) {
  return window_filter(image, size, [&](const std::vector<Pixel>& window) {
    // The start takes part in the choice, so dilate never returns less than 0 and erode never more
    // than 1.
    Pixel result{start, start, start, start};
    for (const Pixel& pixel : window) std::ranges::transform(result, pixel, result.begin(), choose);
    return result;
  });
}

}  // namespace

float luma(const Pixel& color) { return luma_601({color[0], color[1], color[2]}); }
Pixel to_lab(const Pixel& rgb) { return converted(rgb, rgb_to_lab); }
Pixel to_rgb(const Pixel& lab) { return converted(lab, lab_to_rgb); }

// Maps corners onto corners and, unlike Image::sampled, also calls the reader when the size stays
// the same.
Image resample(const Image& image, int width, int height, const std::function<Pixel(float, float)>& read) {
  return Image::generate(width, height, [&](int x, int y) {
    return read(x / std::max(width - 1.0f, 1.0f) * (image.width - 1),
                y / std::max(height - 1.0f, 1.0f) * (image.height - 1));
  });
}

Image resample_bilinear(const Image& image, int width, int height) {
  return resample(image, width, height, [&](float x, float y) { return image.bilinear(x, y); });
}

std::vector<float> gaussian(int size, float sigma) {
  std::vector<float> weights;
  float sum = 0;
  // Counts size / 2 steps to each side, so an even size of 4 yields 5 weights. Sigma must not be
  // 0, which would make the centre weight NaN.
  for (int i = -(size / 2); i <= size / 2; ++i) sum += weights.emplace_back(std::exp(-i * i / (2 * sigma * sigma)));
  for (float& weight : weights) weight /= sum;
  return weights;
}

Image convolve(Image image, int channel, const std::vector<float>& weights, VLTR_EdgeMode edge) {
  const int half = static_cast<int>(weights.size()) / 2;
  return both_ways(image, [&](const Image& in, int dx, int dy) {
    const int length = dx ? in.width : in.height;
    return Image::generate(in.width, in.height, [&](int x, int y) {
      const int position = dx ? x : y;
      const auto value = [&](int at) {
        // Mirrors, on the left about the first pixel and on the right with the last one repeated:
        // at length 10, -1 reads 1 and 10 reads 9. In the other modes the accessor clamps.
        if (edge == VLTR_ADDRESS_WRAP) at = at < 0 ? -at : at >= length ? length - 1 - (at - length) : at;
        return in.at(dx ? at : x, dy ? at : y)[channel];
      };
      Pixel result = in.at(x, y);
      result[channel] = 0;
      for (int i = 0; i < half; ++i) {
        // Takes two taps a step. With 7 weights half is 3, and i = 1 pairs offset 1 and weight 4
        // with offset -2 and weight 1.
        const int right = position + i, left = right - half;
        // Drops both taps when one is outside, without making up for their weight, so borders fade
        // towards 0.
        if (edge == VLTR_ADDRESS_BORDER && (left < 0 || right >= length)) continue;
        result[channel] += value(right) * weights[i + half] + value(left) * weights[i];
      }
      return result;
    });
  });
}

Image gaussian_blur(Image image, const Pixel& radius, float accuracy, const Pixel& slope) {
  // The picture is overwritten channel by channel. That is harmless, since a round uses only its
  // own channel, which is still untouched.
  for (int c = 0; c < 4; ++c) {
    if (radius[c] == 0) continue;
    // Halves the size until the radius fits 17: a radius of 40 ends at shrink 4, hence sigma 5 and
    // a size of at least 6 * 4 - 1 = 23.
    int shrink = 1;
    while (radius[c] / shrink > 17) shrink *= 2;
    const float sigma = radius[c] / shrink / 2;
    const float size =
        std::max(std::ceil(std::sqrt(-2 * std::log(accuracy)) * sigma) + 1, std::ceil(sigma + 1) * 4 - 1);

    Image plane = image.sampled(std::max(image.width / shrink, 1), std::max(image.height / shrink, 1));
    // A slope marks a logarithmic channel, which is averaged as exponentials and turned back
    // below. With slope 2, 0.5 becomes 2^0 = 1 and returns as (0 + 1) / 2.
    for (Pixel& pixel : plane.pixels) pixel[c] = slope[c] != 0 ? std::exp2(pixel[c] * slope[c] - 1) : pixel[c];
    // Setting the lowest bit makes the size odd, so that the kernel has a centre.
    const Image blurred = convolve(plane, c, gaussian(static_cast<int>(size) | 1, sigma));

    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const float u = 1.0f * x * blurred.width / image.width, v = 1.0f * y * blurred.height / image.height;
        const bool reduced = blurred.pixels.size() != image.pixels.size();
        const float value = reduced ? blurred.bicubic(u, v)[c] : blurred.at(x, y)[c];
        image.at(x, y)[c] = slope[c] != 0 ? (std::log2(value) + 1) / slope[c] : value;
      }
    }
  }
  return image;
}

// Reads two neighbouring weights with one bilinear sample placed between them. The second half of
// the weights needs an even count, or its last one finds no partner; 4k - 1 weights ensure that.
Image paired_blur(const Image& image, const std::vector<float>& weights) {
  std::vector<float> half(weights.begin() + std::ssize(weights) / 2, weights.end());
  // The centre is read from both sides, so each side gets half of it. Weights 0.25, 0.5, 0.25 give
  // one pair of weight 0.5 at offset 0.5.
  half[0] /= 2;
  return both_ways(image, [&](const Image& in, int dx, int dy) {
    return Image::generate(in.width, in.height, [&](int x, int y) {
      Pixel sum{};
      for (std::size_t j = 0; j + 1 < half.size(); j += 2) {
        const float weight = half[j] + half[j + 1], offset = j + half[j + 1] / weight;
        for (const float distance : {offset, -offset}) {
          const float u = x + dx * distance, v = y + dy * distance;
          // A sample outside the picture is replaced by one at the pixel's own position, not at
          // the nearest edge.
          const Pixel sample = in.bilinear(u < 0 || u > in.width - 1 ? x : u, v < 0 || v > in.height - 1 ? y : v);
          for (int c = 0; c < 4; ++c) sum[c] += weight * sample[c];
        }
      }
      return sum;
    });
  });
}

Image fast_blur(const Image& image, float radius) {
  // A radius of 0 would give a sigma of 0 further down.
  if (radius == 0) return image;
  int shrink = 1;
  while (radius / std::sqrt(2.0f) / shrink > 17) shrink *= 2;
  const float reach = radius / std::sqrt(2.0f) / shrink;
  const Image small = image.sampled(std::max(image.width / shrink, 1), std::max(image.height / shrink, 1));
  // A radius of 40 has a reach of 28.3, which shrink 2 brings to 14.1: that makes 15 * 4 - 1 = 59
  // weights, a count that paired_blur can pair off completely.
  return paired_blur(small, gaussian(static_cast<int>(std::ceil(reach)) * 4 - 1, 2 * reach / 3))
      .sampled(image.width, image.height);
}

Image edges(const Image& image, float smoothing, float post_blur, float radius, float strength) {
  // Smoothing 1 gives a radius of 1, smoothing 0 one of 16.
  const Image soft = fast_blur(image, (1 - smoothing) * 15 + 1);
  const Image map = Image::generate(soft.width, soft.height, [&](int x, int y) {
    float horizontal = 0, vertical = 0;
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        const float value = luma(soft.normalized(x / std::max(soft.width - 1.0f, 1.0f) + i * radius / soft.width,
                                                 y / std::max(soft.height - 1.0f, 1.0f) + j * radius / soft.height));
        horizontal += i * value;
        vertical += j * value;
      }
    }
    // Stays at 1 up to a luma of 1 and falls only above it, to exp(-1.25) = 0.29 at 1.5.
    const float mask = std::min(std::exp(1 - std::pow(luma(soft.at(x, y)), 2.0f)), 1.0f);
    const float a = horizontal * horizontal * strength * mask, b = vertical * vertical * strength * mask;
    // With a = b = 0.2 the product 0.04 passes the threshold, so the third channel is 1 and the
    // fourth, tripled below, 0.12.
    Pixel result{a, b, a * b > 0.02f ? 1 : a * b, a * b};
    for (float& value : result) value = std::clamp(3 * value, 0.0f, 1.0f);
    return result;
  });
  // The size does not change here, but the reader's shift still applies.
  return resample_bilinear(fast_blur(map, post_blur), map.width, map.height);
}

Image dilate(const Image& image, int size) { return extreme(image, size, 0, std::ranges::max); }

Image erode(const Image& image, int size) { return extreme(image, size, 1, std::ranges::min); }

Image saturation_average(const Image& image, int size) {
  return window_filter(image, size, [&](const std::vector<Pixel>& window) {
    // Lightness and alpha come from the centre pixel; only the two colour axes are averaged, in
    // Lab.
    Pixel mean{to_lab(window[size])[0], 0, 0, window[size][3]};
    for (const Pixel& pixel : window) {
      for (const int c : {1, 2}) mean[c] += to_lab(pixel)[c] / window.size();
    }
    return to_rgb(mean);
  });
}

}  // namespace velantor::test::reference
