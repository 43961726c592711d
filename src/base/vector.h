#pragma once

namespace velantor::math {

// Each has the size and alignment of the OpenCL type of its name, so it passes to a kernel as it is.

struct alignas(8) float2 {
  float x = 0, y = 0;
  bool operator==(const float2&) const = default;
};

struct alignas(16) float3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const float3&) const = default;
};

struct alignas(16) float4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const float4&) const = default;
};

}  // namespace velantor::math
