#pragma once

#include <QImage>
#include <string_view>

#include "app/photo/orientation.h"

namespace cv {
class Mat;
}

/// Null for anything but 1, 3 or 4 channels of 8 bits. Only the picture of a three-channel matrix owns its pixels.
QImage matToQImage(const cv::Mat& mat);

/// The pixels of an image file as they are stored, in RGB888; null when OpenCV cannot decode them.
QImage decodeWithOpenCv(std::string_view file, Orientation orientation);
