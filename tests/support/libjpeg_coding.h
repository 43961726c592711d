#pragma once

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>
// clang-format on

#include <QImage>
#include <string>
#include <vector>

namespace velantor::test {

/// How libjpeg is to code a picture: its scan script, where there is one, lists for each scan its components and its
/// band and bits (Ss, Se, Ah, Al).
struct JpegCoding {
  bool arithmetic = false;
  bool progressive = false;
  std::vector<jpeg_scan_info> scans;
  int restartRows = 0;
  bool fullChroma = false;
  J_COLOR_SPACE space = JCS_RGB;  ///< JCS_GRAYSCALE and JCS_CMYK are coded as they are.
};

/// The picture coded by libjpeg itself at quality 90, in the ways that TurboJPEG's own interface does not offer.
std::string libjpegEncoded(const QImage& rgb, const JpegCoding& coding);

}  // namespace velantor::test
