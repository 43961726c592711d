#pragma once

#include <functional>
#include <opencv2/core.hpp>

#include "artwork/drawing/shading.h"

// A mountain lake after sunset. Colours are linear light. The camera looks level along z, with y upwards.

namespace artwork {

constexpr int picture_width = 2400, picture_height = 1600;
constexpr int horizon_row = 985;
constexpr float focal_length = 2200;  ///< In pixels.
constexpr float sunset_azimuth = 0.07f;

/// The slope against z of the ray through a column or a row.
inline float azimuth_of(float x) { return (x - picture_width / 2.0f) / focal_length; }
inline float elevation_of(float y) { return (horizon_row - y) / focal_length; }

struct Vector {
  float x = 0, y = 0, z = 0;

  friend Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector operator*(Vector a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend float dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  Vector unit() const { return *this * (1 / std::sqrt(dot(*this, *this))); }
};

class Picture {
 public:
  Picture(int width, int height) : pixels(height, width, CV_32FC3, cv::Scalar::all(0)) {}

  Color& at(int x, int y) { return pixels.ptr<Color>(y)[x]; }
  const Color& at(int x, int y) const { return pixels.ptr<Color>(y)[x]; }
  /// Bilinear, and clamped to the edges.
  Color sample(float x, float y) const;
  Picture blurred(float deviation_x, float deviation_y) const;

  /// Hands `paint` the centre and the colour of each pixel of `area` that lies in the picture.
  void within(cv::Rect2f area, const std::function<void(float x, float y, Color&)>& paint);
  /// The same for whole rows, on all cores.
  void rows(int from, int to, const std::function<void(float x, float y, Color&)>& paint);

  cv::Mat pixels;
};

/// The light of the cloudless sky.
Color clear_sky(float azimuth, float elevation);

// In the order of painting. The first three fill a picture that ends at the horizon.
void paint_sky(Picture& distance);
void paint_mountains(Picture& distance);
void paint_village(Picture& distance);
Picture add_lake_and_jetty(const Picture& distance);

}  // namespace artwork
