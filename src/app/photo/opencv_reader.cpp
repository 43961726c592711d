/*
 * Decodes image bytes into RGB888 pixels as stored: OpenCV yields blue first, the conversion swaps
 * that, and a TIFF picture is turned back afterwards.
 */
#include "app/photo/opencv_reader.h"

#include <QDebug>
#include <opencv2/imgcodecs.hpp>
#include <utility>

#include "app/photo/file_format.h"

QImage matToQImage(const cv::Mat& mat) {
  const auto view = [&](QImage::Format format) {
    // The const pointer makes the view read-only, so rgbSwapped copies the pixels instead of
    // swapping them inside the matrix.
    return QImage(static_cast<const uchar*>(mat.data), mat.cols, mat.rows, static_cast<qsizetype>(mat.step[0]), format);
  };
  switch (mat.type()) {
    case CV_8UC4: return view(QImage::Format_ARGB32);
    case CV_8UC3: return view(QImage::Format_RGB888).rgbSwapped();
    case CV_8UC1: return view(QImage::Format_Grayscale8);
    default: qWarning() << "Unsupported cv::Mat format for conversion to QImage."; return {};
  }
}

QImage decodeWithOpenCv(std::string_view file, Orientation orientation) try {
  if (!std::in_range<int>(file.size())) return {};
  const cv::_InputArray bytes(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()));
  const cv::Mat mat = cv::imdecode(bytes, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
  // A grey or four-channel picture would only be a view of `mat`, whose buffer goes when this
  // returns.
  if (mat.empty() || mat.type() != CV_8UC3) return {};
  // The TIFF decoder turns the picture upright whatever it is told.
  return isTiffFile(file) ? toStored(matToQImage(mat), orientation) : matToQImage(mat);
} catch (const cv::Exception&) {
  return {};
}
