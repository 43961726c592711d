#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velantor {

enum VLTR_StreamSpace_Type : std::int32_t { VLTR_Pass = -1, VLTR_ColorSpace = 0, VLTR_Camera = 30 };

enum VLTR_TransformDirection : std::int32_t {
  VLTR_Forward = 0,  ///< From the space's encoding to linear values.
  VLTR_Inverse = 1,
  VLTR_None = 2,
};

/// Passed to kernels as it lies in memory.
struct VLTR_GammaParameters {
  std::uint32_t enabled = 0;
  float base = 0;
  float lin_side_break = 0;
  float lin_side_coeff = 0;
  float lin_side_offset = 0;
  float lin_side_slope = 0;
  float gamma_side_break = 0;
};

/// Passed to kernels as it lies in memory.
struct VLTR_LogParameters {
  std::uint32_t enabled = 0;
  float base = 0;
  float log_side_slope = 0;
  float log_side_offset = 0;
  float lin_side_slope = 0;
  float lin_side_offset = 0;
  float lin_side_break = 0;
  float log_side_break = 0;
  float linear_slope = 0;
  float linear_offset = 0;
  float log2_base = 0;
};

struct VLTR_LutParameters {
  static constexpr std::array<float, 4> zero_entry{};

  std::uint32_t enabled = 0;
  std::uint32_t size = 1;  ///< The cube's edge.
  std::uint32_t channels = 4;
  const float* data = zero_entry.data();  ///< size³ RGBA entries, red fastest, that live as long as the process.
};

/// How the colour values of a stream of images are encoded: by a transfer function, by LUTs, or not at all.
struct StreamSpace {
  using Matrix = std::array<float, 16>;  ///< Column by column.
  static constexpr Matrix identity_matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  struct Params {
    VLTR_GammaParameters gamma;
    VLTR_LogParameters log;
  };
  struct TransformFunc {
    bool is_identity = true;
    Matrix cs_forward_matrix = identity_matrix;
    Matrix cs_inverse_matrix = identity_matrix;
    Params cs_params;
  };
  struct TransformLut {
    bool is_identity = true;
    VLTR_LutParameters forward;
    VLTR_LutParameters inverse;
  };

  VLTR_StreamSpace_Type type = VLTR_ColorSpace;
  bool expandable = false;
  TransformFunc transform_func;
  TransformLut transform_lut;
  std::string id = "rec_709_g22";
  std::string name = "Rec.709";

  /// The space that leaves every value as it is.
  static StreamSpace by_pass() { return {.id = "by_pass", .name = "By Pass"}; }
};

}  // namespace velantor
