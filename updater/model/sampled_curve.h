#pragma once

#include <algorithm>
#include <vector>

namespace velantor::updater {

/// A smooth function as a table, for the millions of times that a LUT asks for it. It is flat beyond its range.
class SampledCurve {
 public:
  template <class Function>
  SampledCurve(float first, float last, Function function) : first_(first), scale_(steps / (last - first)) {
    for (int step = 0; step <= steps; ++step) values_.push_back(function(first + step / scale_));
  }

  float operator()(float x) const {
    const float place = std::clamp((x - first_) * scale_, 0.0f, static_cast<float>(steps));
    const int step = std::min(static_cast<int>(place), steps - 1);
    return values_[step] + (values_[step + 1] - values_[step]) * (place - step);
  }

 private:
  static constexpr int steps = 2048;

  float first_;
  float scale_;
  std::vector<float> values_;
};

}  // namespace velantor::updater
