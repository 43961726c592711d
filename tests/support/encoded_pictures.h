#pragma once

#include <opencv2/imgcodecs.hpp>

#include "overscan/embedded_image_table.h"

namespace velantor::test {

inline cv::Mat decode(EncodedImage file) {
  return cv::imdecode(cv::_InputArray(file.data(), static_cast<int>(file.size())), cv::IMREAD_UNCHANGED);
}

inline std::vector<std::uint8_t> plain_png(int width, int height, int level) {
  std::vector<std::uint8_t> file;
  cv::imencode(".png", cv::Mat(height, width, CV_8UC3, cv::Scalar::all(level)), file);
  return file;
}

}  // namespace velantor::test
