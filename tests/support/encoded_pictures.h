/*
 * Turns pictures into encoded bytes and back in memory, so that tests need no files on disk.
 */
#pragma once

#include <cstdint>
#include <opencv2/imgcodecs.hpp>
#include <span>
#include <vector>

namespace velantor::test {

inline cv::Mat decode(std::span<const std::uint8_t> file) {
  // The flag keeps bit depth and alpha; bytes that cannot be decoded give an empty Mat.
  return cv::imdecode(cv::_InputArray(file.data(), static_cast<int>(file.size())), cv::IMREAD_UNCHANGED);
}

inline std::vector<std::uint8_t> encode(const cv::Mat& picture, const char* suffix = ".png") {
  std::vector<std::uint8_t> file;
  cv::imencode(suffix, picture, file);
  return file;
}

inline std::vector<std::uint8_t> plain_png(int width, int height, int level) {
  return encode(cv::Mat(height, width, CV_8UC3, cv::Scalar::all(level)));
}

}  // namespace velantor::test
