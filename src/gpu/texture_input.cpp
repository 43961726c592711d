/*
 * Decodes image files with OpenCV, or takes raw values as they are, and uploads them as RGBA
 * textures. Files pass through decode and convert_image, which bring them to four channels and
 * scale their values; raw data skips that step. Both paths build a description with describe and
 * end in load, which checks the byte count before it replaces the texture. decode_image stops
 * after the decoding and hands out the texels.
 */
#include "gpu/texture_input.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace velantor {
namespace {

using PixelFormat = TextureDesc::PixelFormat;

/// The value of a component that stands for 1, or 0 for a depth that is not supported.
double unit_of(int depth) {
  switch (depth) {
    case CV_8U:
    case CV_8S: return 1 << 8;
    case CV_16U: return 1 << 16;
    case CV_32S: return 1 << 24;
    case CV_16F:
    case CV_32F:
    case CV_64F: return 1;
    default: return 0;
  }
}

int depth_of(PixelFormat format) {
  switch (format) {
    case PixelFormat::uint8: return CV_8U;
    case PixelFormat::uint16: return CV_16U;
    case PixelFormat::float16: return CV_16F;
    default: return CV_32F;
  }
}

Expected<cv::Mat> convert_image(PixelFormat format, cv::Mat image) {
  // An empty image, which imdecode returns for bytes it cannot read, counts as 8-bit with one
  // channel and passes both checks; cvtColor then throws and decode reports an io error.
  const double unit = unit_of(image.depth());
  if (unit == 0) return failure(ErrorCode::not_supported, "Image pixel depth is not supported");
  const int channels = image.channels();
  if (channels != 1 && channels != 3 && channels != 4) {
    return failure(ErrorCode::not_supported, "Image channels depth is not supported");
  }

  // Runs before the scaling, so that the alpha it adds, 255 for an 8-bit file, is scaled like the
  // colours.
  cv::cvtColor(image, image,
               channels == 1   ? cv::COLOR_GRAY2RGBA
               : channels == 3 ? cv::COLOR_BGR2RGBA
                               : cv::COLOR_BGRA2RGBA);
  // From 8-bit to uint16 the factor is 65536 / 256 = 256, so 255 becomes 65280. Results beyond the
  // target's range saturate: a float of 1 gives 256 for uint8 and is stored as 255.
  image.convertTo(image, depth_of(format), unit_of(depth_of(format)) / unit);
  return image;
}

Expected<cv::Mat> decode(std::span<const std::uint8_t> file, PixelFormat format) try {
  const cv::_InputArray bytes(file.data(), static_cast<int>(file.size()));
  // IMREAD_UNCHANGED keeps the file's bit depth and alpha, and ignores its EXIF orientation.
  return convert_image(format, cv::imdecode(bytes, cv::IMREAD_UNCHANGED));
} catch (const std::exception& error) {
  return failure(ErrorCode::io, error.what());
}

std::size_t bytes_of(const cv::Mat& image) { return image.total() * image.elemSize(); }

}  // namespace

TextureInput::TextureInput(const void* command_queue, PixelFormat pixel_format)
    : command_queue_(command_queue), pixel_format_(pixel_format) {}

Error TextureInput::load_from_image(std::span<const std::uint8_t> file) {
  const auto image = decode(file, pixel_format_);
  if (!image) return image.error();
  TextureDesc desc = describe(image->cols, image->rows, 1);
  // describe would make an image with a single row 1D.
  desc.type = TextureDesc::Type::i2d;
  return load(desc, image->data, bytes_of(*image));
}

Error TextureInput::load_from_data(const float* data, std::size_t width, std::size_t height, std::size_t depth) {
  const TextureDesc desc = describe(width, height, depth);
  // This length comes from the description itself, so the check in load catches only null here,
  // and the caller must vouch for the size of the data.
  return load(desc, data, desc.length());
}

Error TextureInput::load_from_data(const std::vector<float>& data, std::size_t width, std::size_t height,
                                   std::size_t depth) {
  // The vector's real size is compared: 2 by 2 float32 texels need 16 values, or 64 bytes.
  return load(describe(width, height, depth), data.data(), data.size() * sizeof(float));
}

Error TextureInput::decode_image(std::span<const std::uint8_t> file, PixelFormat pixel_format,
                                 std::vector<std::uint8_t>& pixels, std::size_t& width, std::size_t& height,
                                 std::size_t& channels) {
  // A failed decode leaves these at 0, while pixels keeps its old contents.
  width = height = channels = 0;
  const auto image = decode(file, pixel_format);
  if (!image) return image.error();
  pixels.assign(image->data, image->data + bytes_of(*image));
  width = image->cols;
  height = image->rows;
  channels = image->channels();
  return Error();
}

Error TextureInput::load(const TextureDesc& desc, const void* data, std::size_t length) {
  if (!data || length != desc.length()) return Error(ErrorCode::bad_request, "Texture data has the wrong length");
  try {
    texture_ = desc.make(command_queue_, data);
    return Error();
  } catch (const texture::memory_exception& error) {
    return Error(ErrorCode::io, error.what());
  }
}

TextureDesc TextureInput::describe(std::size_t width, std::size_t height, std::size_t depth) const {
  return {.width = width,
          .height = height,
          .depth = depth,
          .pixel_format = pixel_format_,
          .type = TextureDesc::type_for(height, depth)};
}

}  // namespace velantor
