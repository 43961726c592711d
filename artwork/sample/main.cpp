// Draws the sample picture: a scene with small lights in the dark and a wide sky, above skin tones and a grey ramp.

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "artwork/drawing/noise.h"
#include "artwork/drawing/program.h"
#include "artwork/sample/scene.h"

namespace artwork {
namespace {

/// The slight softness and the glare of a good lens. Halation and bloom are the editor's to add.
Picture through_lens(const Picture& scene) {
  Picture result = scene.blurred(0.55f, 0.55f);
  result.pixels =
      0.94 * result.pixels + 0.035 * scene.blurred(3.5f, 3.5f).pixels + 0.025 * scene.blurred(16, 16).pixels;
  return result;
}

/// From linear light to sRGB, with a shoulder and a trace of sensor noise.
void develop(float x, float y, Color& color) {
  const float speckle = 0.008f * (grid_random(static_cast<int>(x), static_cast<int>(y), 700) - 0.5f);
  const auto level = [&](float light) {
    const float toned = 1 - std::exp(-1.25f * std::max(light, 0.0f));
    return speckle + (toned < 0.0031308f ? 12.92f * toned : 1.055f * std::pow(toned, 1 / 2.4f) - 0.055f);
  };
  color = {level(color.r), level(color.g), level(color.b)};
}

void add_reference_strip(Picture& picture) {
  constexpr Color skin_tones[] = {{246, 219, 200}, {236, 197, 172}, {224, 175, 146}, {204, 152, 120},
                                  {180, 128, 94},  {150, 101, 71},  {116, 77, 55},   {80, 53, 41}};
  constexpr float margin = 56, height = 34, swatch = 62, gap = 6, ramp_length = 560;
  constexpr float top = picture_height - margin - height;
  float left = margin;
  for (const Color tone : skin_tones) {
    picture.within({left, top, swatch, height}, [&](float, float, Color& pixel) { pixel = tone * (1 / 255.0f); });
    left += swatch + gap;
  }
  picture.within({left, top, ramp_length, height}, [&](float x, float, Color& pixel) {
    pixel = Color{1, 1, 1} * saturate((x - left - gap) / (ramp_length - 2 * gap));
  });
}

void draw_sample(const std::filesystem::path& folder) {
  Picture distance(picture_width, horizon_row);
  paint_sky(distance);
  paint_mountains(distance);
  paint_village(distance);
  Picture picture = through_lens(add_lake_and_jetty(distance));
  picture.rows(0, picture_height, develop);
  add_reference_strip(picture);

  cv::Mat bytes;
  picture.pixels.convertTo(bytes, CV_8U, 255);
  cv::cvtColor(bytes, bytes, cv::COLOR_RGB2BGR);
  const std::string path = (folder / "sample.jpg").string();
  if (!cv::imwrite(path, bytes, {cv::IMWRITE_JPEG_QUALITY, 97})) throw std::runtime_error("Cannot write " + path);
}

}  // namespace
}  // namespace artwork

int main(int argc, char** argv) { return artwork::run_program(argc, argv, artwork::draw_sample); }
