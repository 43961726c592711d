// Arithmetic on floats and on their vectors.

#define VLTR_DEFINE_MATH(T)                                                                     \
  VLTR_OVERLOAD T floorf(T x) { return floor(x); }                                              \
  VLTR_OVERLOAD T fracf(T x) { return x - floorf(x); }                                          \
  VLTR_OVERLOAD T log2f(T x) { return log2(x); }                                                \
  VLTR_OVERLOAD T exp2f(T x) { return exp2(x); }                                                \
  VLTR_OVERLOAD T powf(T x, T y) { return exp2f(log2f(max(x, FLT_MIN)) * y); }                  \
  VLTR_OVERLOAD T saturate(T x) { return clamp(x, 0.0f, 1.0f); }                                \
  VLTR_OVERLOAD T lerp(T a, T b, float t) { return a + t * (b - a); }                           \
  VLTR_OVERLOAD T linear_log(T x, float slope, float offset, int direction) {                   \
    if (direction == VLTR_None || slope == 0.0f) return x;                                      \
    return direction == VLTR_Forward ? exp2f(x * slope - offset) : (log2f(x) + offset) / slope; \
  }                                                                                             \
  VLTR_OVERLOAD T linear_pow(T x, float slope, int direction) {                                 \
    if (direction == VLTR_None) return x;                                                       \
    return powf(x, (T)(direction == VLTR_Forward ? slope : 1.0f / slope));                      \
  }

VLTR_DEFINE_MATH(float)
VLTR_DEFINE_MATH(float2)
VLTR_DEFINE_MATH(float3)
VLTR_DEFINE_MATH(float4)

VLTR_OVERLOAD float2 powf(float2 x, float y) { return powf(x, (float2)y); }
VLTR_OVERLOAD float3 powf(float3 x, float y) { return powf(x, (float3)y); }
VLTR_OVERLOAD float4 powf(float4 x, float y) { return powf(x, (float4)y); }

VLTR_INLINE float3x3 make_float3x3(float3 row0, float3 row1, float3 row2) { return (float3x3){{row0, row1, row2}}; }

VLTR_INLINE float3 mat3x3_mul_vec3(float3x3 m, float3 v) {
  return (float3)(dot(m.v[0], v), dot(m.v[1], v), dot(m.v[2], v));
}

/// The matrix is given row by row.
VLTR_INLINE float2 mat2x2_mul_vec2(float4 m, float2 v) { return (float2)(dot(m.xy, v), dot(m.zw, v)); }
