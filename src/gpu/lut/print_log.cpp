#include "gpu/lut/print_log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velantor {
namespace {

constexpr std::uint32_t edge = 65;
using Curve = std::array<float, edge>;

/// The print-log code of the display values 0, 1/64 and so on.
constexpr Curve encoding{
    0.092866f, 0.125505f, 0.151629f, 0.173434f, 0.192157f, 0.208576f, 0.223453f, 0.238361f, 0.253010f, 0.267384f,
    0.281437f, 0.295171f, 0.308553f, 0.321599f, 0.334340f, 0.346746f, 0.358877f, 0.370703f, 0.382269f, 0.393591f,
    0.404669f, 0.415534f, 0.426200f, 0.436683f, 0.446983f, 0.457130f, 0.467124f, 0.476997f, 0.486763f, 0.496422f,
    0.505989f, 0.515496f, 0.524926f, 0.534325f, 0.543679f, 0.553017f, 0.562356f, 0.571694f, 0.581048f, 0.590463f,
    0.599924f, 0.609461f, 0.619089f, 0.628840f, 0.638712f, 0.648768f, 0.659007f, 0.669459f, 0.680186f, 0.691203f,
    0.702571f, 0.714366f, 0.726619f, 0.739437f, 0.752895f, 0.767163f, 0.782361f, 0.798718f, 0.816510f, 0.836133f,
    0.858137f, 0.883391f, 0.913283f, 0.950362f, 1.000000f};

/// The inverse of `encoding`; codes below its black are black.
Curve decoding() {
  Curve curve{};
  for (std::uint32_t i = 0; i < edge; ++i) {
    const float code = static_cast<float>(i) / (edge - 1);
    const auto above = std::ranges::lower_bound(encoding, code);
    if (above == encoding.begin()) continue;
    curve[i] = (above - encoding.begin() - (above[0] - code) / (above[0] - above[-1])) / (edge - 1);
  }
  return curve;
}

/// The decoding on the three faces of the cube where a channel has the code 0: a monotone cubic (Fritsch and Carlson,
/// with harmonic-mean slopes) through the values that the codes 0, 1/64 and every eighth code after them decode to.
Curve face_decoding() {
  constexpr std::array<float, 10> code{0, 1, 8, 16, 24, 32, 40, 48, 56, 64};  // in 64ths
  constexpr std::array<float, 10> value{0,         0.007480f, 0.065413f, 0.173685f, 0.304887f,
                                        0.460302f, 0.628741f, 0.782870f, 0.897778f, 0.967763f};
  constexpr std::size_t knots = code.size();
  std::array<float, knots - 1> width{}, secant{};
  for (std::size_t i = 0; i + 1 < knots; ++i) {
    width[i] = code[i + 1] - code[i];
    secant[i] = (value[i + 1] - value[i]) / width[i];
  }
  std::array<float, knots> slope{};
  slope.front() = secant.front();
  slope.back() = secant.back();
  for (std::size_t i = 1; i + 1 < knots; ++i) {
    if (secant[i - 1] * secant[i] <= 0) continue;
    const float before = 2 * width[i] + width[i - 1], after = width[i] + 2 * width[i - 1];
    slope[i] = (before + after) / (before / secant[i - 1] + after / secant[i]);
  }

  Curve curve{};
  for (std::size_t i = 0, k = 0; k < edge; ++k) {
    while (code[i + 1] < static_cast<float>(k)) ++i;
    const float h = width[i], t = (static_cast<float>(k) - code[i]) / h, t2 = t * t, t3 = t2 * t;
    curve[k] = (2 * t3 - 3 * t2 + 1) * value[i] + (t3 - 2 * t2 + t) * h * slope[i] + (3 * t2 - 2 * t3) * value[i + 1] +
               (t3 - t2) * h * slope[i + 1];
  }
  return curve;
}

/// Sends each channel through `on_faces` where one of them is 0, and else through `inside`.
std::vector<float> cube_of(const Curve& inside, const Curve& on_faces) {
  std::vector<float> entries;
  entries.reserve(edge * edge * edge * 4);
  for (std::uint32_t i = 0; i < edge * edge * edge; ++i) {
    const std::uint32_t red = i % edge, green = i / edge % edge, blue = i / edge / edge;
    const Curve& curve = red && green && blue ? inside : on_faces;
    entries.insert(entries.end(), {curve[red], curve[green], curve[blue], 1});
  }
  return entries;
}

}  // namespace

const VLTR_LutParameters& print_log_forward_lut() {
  static const std::vector<float> entries = cube_of(decoding(), face_decoding());
  static const VLTR_LutParameters lut{.enabled = 1, .size = edge, .data = entries.data()};
  return lut;
}

const VLTR_LutParameters& print_log_inverse_lut() {
  static const std::vector<float> entries = cube_of(encoding, encoding);
  static const VLTR_LutParameters lut{.enabled = 1, .size = edge, .data = entries.data()};
  return lut;
}

StreamSpace print_log_space() {
  return {
      .transform_lut = {.is_identity = false, .forward = print_log_forward_lut(), .inverse = print_log_inverse_lut()},
      .id = "cineon_print_log",
      .name = "Cineon Film Log"};
}

}  // namespace velantor
