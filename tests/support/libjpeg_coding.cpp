/*
 * Codes an image as a JPEG file in memory by driving libjpeg's compressor directly. The settings
 * build on one another: colour space and component count come first, then the defaults derived
 * from them, then the options that override those defaults. Only then do the rows go in, from top
 * to bottom.
 */
#include "support/libjpeg_coding.h"

#include <algorithm>
#include <cstdlib>

namespace velantor::test {

std::string libjpegEncoded(const QImage& rgb, const JpegCoding& coding) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // With no buffer given, libjpeg allocates one with malloc and enlarges it as needed, which
  // leaves it to this function to free.
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = rgb.width();
  info.image_height = rgb.height();
  info.in_color_space = coding.space;
  info.input_components = coding.space == JCS_GRAYSCALE ? 1 : coding.space == JCS_CMYK ? 4 : 3;
  // Derives the component table from in_color_space, so the sampling factors below can only be
  // changed after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  info.arith_code = coding.arithmetic;
  info.restart_in_rows = coding.restartRows;
  if (coding.fullChroma) {
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  }
  if (coding.progressive) jpeg_simple_progression(&info);
  // Comes after jpeg_simple_progression, so that an explicit script replaces the one set there.
  if (!coding.scans.empty()) {
    info.scan_info = coding.scans.data();
    info.num_scans = static_cast<int>(coding.scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(rgb.width() * info.input_components);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      const int values[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
      for (int c = 0; c < info.input_components; ++c) {
        row[x * info.input_components + c] =
            static_cast<unsigned char>(coding.space == JCS_GRAYSCALE ? qGray(pixel)
                                       : c < 3                       ? values[c]
                                                                     : 255 - std::max({values[0], values[1]}));
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The pointer and the size are final only after jpeg_finish_compress.
  std::string file(reinterpret_cast<const char*>(bytes), size);
  std::free(bytes);
  return file;
}

}  // namespace velantor::test
