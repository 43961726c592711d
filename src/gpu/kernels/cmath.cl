// Arithmetic on floats and on their vectors.

#if defined(__x86_64__) || defined(__aarch64__)
#define VLTR_CPU
#endif

// log2f and exp2f. A GPU has an instruction for each. On a CPU the built-in functions spend most of their time on the
// last bit and on special values, so there they are series, good to 2e-7, that take 0 for the smallest normal number.
#ifdef VLTR_CPU
#define VLTR_DEFINE_LOG_EXP(T, I)                                                                                  \
  VLTR_OVERLOAD T log2f(T x) {                                                                                     \
    const I bits = as_##I(max(x, FLT_MIN));                                                                        \
    const I exponent = (bits - as_int(M_SQRT1_2_F)) >> 23;                                                         \
    const T mantissa = as_##T(bits - exponent * (1 << 23));                                                        \
    const T t = (mantissa - 1.0f) / (mantissa + 1.0f), t2 = t * t;                                                 \
    return convert_##T(exponent) + t * (2.88539008f + 0.9617989f * t2 + t2 * t2 * (0.5767144f + 0.4317366f * t2)); \
  }                                                                                                                \
  VLTR_OVERLOAD T exp2f(T x) {                                                                                     \
    x = min(max(x, -127.0f), 127.0f);                                                                              \
    const I biased = convert_##I(x + 127.5f);                                                                      \
    const T f = x - convert_##T(biased - 127), f2 = f * f;                                                         \
    const T high = 0.00961844f + 0.00133989f * f + 0.000153534f * f2;                                              \
    return as_##T(biased << 23) * (1.0f + 0.6931472f * f + f2 * (0.24022648f + 0.05550332f * f + f2 * high));      \
  }
#else
#define VLTR_DEFINE_LOG_EXP(T, I)                              \
  VLTR_OVERLOAD T log2f(T x) { return log2(max(x, FLT_MIN)); } \
  VLTR_OVERLOAD T exp2f(T x) { return exp2(x); }
#endif

VLTR_DEFINE_LOG_EXP(float, int)
VLTR_DEFINE_LOG_EXP(float2, int2)
VLTR_DEFINE_LOG_EXP(float3, int3)
VLTR_DEFINE_LOG_EXP(float4, int4)
VLTR_DEFINE_LOG_EXP(float16, int16)

// A CPU has an instruction for the floor, where its driver's built-in function takes ten.
#define VLTR_FLOOR floor
#if defined(VLTR_CPU) && defined(__has_builtin)
#if __has_builtin(__builtin_elementwise_floor)
#undef VLTR_FLOOR
#define VLTR_FLOOR __builtin_elementwise_floor
#endif
#endif

// powf gives 0 for a base that is not positive. mirrorf folds a value into 0..1, as a mirroring sampler does.
#define VLTR_DEFINE_MATH(T)                                                                     \
  VLTR_OVERLOAD T floorf(T x) { return VLTR_FLOOR(x); }                                         \
  VLTR_OVERLOAD T fracf(T x) { return x - floorf(x); }                                          \
  VLTR_OVERLOAD T mirrorf(T x) { return fabs(x - 2.0f * floorf(0.5f * x + 0.5f)); }             \
  VLTR_OVERLOAD T powf(T x, T y) { return x > 0.0f ? exp2f(log2f(x) * y) : (T)0.0f; }           \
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
VLTR_DEFINE_MATH(float16)

VLTR_OVERLOAD float2 powf(float2 x, float y) { return powf(x, (float2)y); }
VLTR_OVERLOAD float3 powf(float3 x, float y) { return powf(x, (float3)y); }
VLTR_OVERLOAD float4 powf(float4 x, float y) { return powf(x, (float4)y); }
VLTR_OVERLOAD float16 powf(float16 x, float y) { return powf(x, (float16)y); }

// With an opacity, the curves are eased in.
VLTR_OVERLOAD float linear_log(float x, float slope, float offset, int direction, float opacity) {
  return lerp(x, linear_log(x, slope, offset, direction), smoothstep(0.0f, 1.0f, opacity));
}
VLTR_OVERLOAD float linear_pow(float x, float slope, int direction, float opacity) {
  return lerp(x, linear_pow(x, slope, direction), smoothstep(0.0f, 1.0f, opacity));
}

VLTR_INLINE float3 reflect(float3 incident, float3 normal) { return incident - 2.0f * normal * dot(normal, incident); }
VLTR_INLINE float3 compress(float3 rgb, float2 compression) { return compression.x * rgb + compression.y; }

// The shuffle and the normalisation of simplex noise.
VLTR_INLINE float4 permute(float4 x) { return floorf(fmod((34.0f * x + 1.0f) * x, 289.0f)); }
VLTR_INLINE float4 taylor_inv_sqrt(float4 r) { return 1.79284291400159f - 0.85373472095314f * r; }

VLTR_INLINE float3x3 make_float3x3(float3 row0, float3 row1, float3 row2) { return (float3x3){{row0, row1, row2}}; }

VLTR_INLINE float3 mat3x3_mul_vec3(float3x3 m, float3 v) {
  return (float3)(dot(m.v[0], v), dot(m.v[1], v), dot(m.v[2], v));
}

/// The matrix is given row by row.
VLTR_INLINE float2 mat2x2_mul_vec2(float4 m, float2 v) { return (float2)(dot(m.xy, v), dot(m.zw, v)); }

VLTR_INLINE float3x3 float3x3_multiply_float3x3(float3x3 m, float3x3 n) {
  for (int row = 0; row < 3; ++row) m.v[row] = m.v[row].x * n.v[0] + m.v[row].y * n.v[1] + m.v[row].z * n.v[2];
  return m;
}

// A 4 x 4 matrix is given row by row, too.

VLTR_INLINE float4 float4_multiply_float4x4(float4 v, float16 m) {
  return (float4)(dot(m.s0123, v), dot(m.s4567, v), dot(m.s89ab, v), dot(m.scdef, v));
}

VLTR_INLINE float16 float4x4_multiply_float4x4(float16 m, float16 n) {
  const float16 columns = n.s048c159d26ae37bf;
  return (float16)(float4_multiply_float4x4(m.s0123, columns), float4_multiply_float4x4(m.s4567, columns),
                   float4_multiply_float4x4(m.s89ab, columns), float4_multiply_float4x4(m.scdef, columns));
}
