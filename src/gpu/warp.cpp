/*
 * Solves for the matrix that carries the corners of the unmoved square to the warped ones.
 */
#include "gpu/warp.h"

#include <opencv2/imgproc.hpp>

namespace velantor::states {

Warp::Matrix Warp::get_matrix(bool enabled) const {
  // Both calls must list the corners in the same order. A top_left of (0.1, 0.2) lands at (0.1,
  // 0.8), as the top edge is y = 1.
  const auto corners = [](const Warp& warp) {
    return std::array<cv::Point2f, 4>{{{warp.top_left.x, 1 - warp.top_left.y},
                                       {1 - warp.top_right.x, 1 - warp.top_right.y},
                                       {1 - warp.bottom_right.x, warp.bottom_right.y},
                                       {warp.bottom_left.x, warp.bottom_left.y}}};
  };
  Matrix matrix;
  // OpenCV returns doubles. The target Mat wraps the array and already has the right size and
  // type, so convertTo writes into matrix without reallocating.
  cv::getPerspectiveTransform(corners({}).data(), corners(enabled ? *this : Warp{}).data())
      .convertTo(cv::Mat(3, 3, CV_32F, matrix.data()), CV_32F);
  return matrix;
}

}  // namespace velantor::states
