/*
 * Reads and paints a float picture by pixel centres, with the centre of column 0 at x = 0.5. Whole
 * rows are painted through the clipped rectangle loop, one row to a call.
 */
#include "artwork/sample/scene.h"

#include <opencv2/imgproc.hpp>

#include "artwork/drawing/program.h"

namespace artwork {

Color Picture::sample(float x, float y) const {
  // The 1.001 keeps column + 1 inside: with 2400 columns x ends at 2398.999, which blends columns
  // 2398 and 2399.
  x = std::clamp(x - 0.5f, 0.0f, pixels.cols - 1.001f);
  y = std::clamp(y - 0.5f, 0.0f, pixels.rows - 1.001f);
  const int column = static_cast<int>(x), row = static_cast<int>(y);
  return mix(mix(at(column, row), at(column + 1, row), x - column),
             mix(at(column, row + 1), at(column + 1, row + 1), x - column), y - row);
}

Picture Picture::blurred(float deviation_x, float deviation_y) const {
  Picture result(pixels.cols, pixels.rows);
  cv::GaussianBlur(pixels, result.pixels, {}, deviation_x, deviation_y);
  return result;
}

void Picture::within(cv::Rect2f area, const std::function<void(float, float, Color&)>& paint) {
  // An area outside the picture leaves an empty rectangle, and `paint` is not called.
  const cv::Rect inside = cv::Rect(area) & cv::Rect({}, pixels.size());
  for (int y = inside.y; y < inside.br().y; ++y) {
    for (int x = inside.x; x < inside.br().x; ++x) paint(x + 0.5f, y + 0.5f, at(x, y));
  }
}

void Picture::rows(int from, int to, const std::function<void(float, float, Color&)>& paint) {
  // Rows run at the same time, so `paint` must not write state that they share.
  parallel_for(to - from, [&](int row) { within(cv::Rect2f(0, from + row, pixels.cols, 1), paint); });
}

}  // namespace artwork
