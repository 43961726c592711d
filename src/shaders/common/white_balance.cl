// White balance, for the source and for the toning of the print.

/// The cone responses of a white that `temperature` moves along the daylight locus, and `tint` across it.
VLTR_INLINE float3 reference_white_lms(float temperature, float tint) {
  const float x = 0.31271f - temperature * (temperature < 0.0f ? 0.1f : 0.05f);
  const float y = 2.87f * x - 3.0f * x * x - 0.27509507f + tint * 0.05f;
  const float X = x / y, Z = (1.0f - x - y) / y;
  return X * (float3)(0.7328f, -0.7036f, 0.0030f) + (float3)(0.4296f, 1.6975f, 0.0136f) +
         Z * (float3)(-0.1624f, 0.0061f, 0.9834f);
}

VLTR_INLINE float3 adapt_white(float3 rgb, float temperature, float tint) {
  // The two matrices are not quite each other's inverse, and truncation to 8 bits would make a level of the difference.
  if (temperature == 0.0f && tint == 0.0f) return rgb;

  const float3x3 to_lms =
      make_float3x3((float3)(0.390405f, 0.549941f, 0.00892632f), (float3)(0.0708416f, 0.963172f, 0.00135775f),
                    (float3)(0.0231082f, 0.128021f, 0.936245f));
  const float3x3 to_rgb =
      make_float3x3((float3)(2.85847f, -1.62879f, -0.024891f), (float3)(-0.210182f, 1.1582f, 0.000324281f),
                    (float3)(-0.041812f, -0.118169f, 1.06867f));
  const float3 daylight_lms = (float3)(0.949237f, 1.03542f, 1.08728f);
  const float3 balance = daylight_lms / reference_white_lms(temperature, tint);
  return mat3x3_mul_vec3(to_rgb, mat3x3_mul_vec3(to_lms, rgb) * balance);
}

VLTR_INLINE VLTR_Run source_white_balance(VLTR_Run run, float temperature, float tint) {
#define ADAPT(rgb) adapt_white(rgb, temperature, tint)
  return run_saturate(VLTR_MAP_LINEAR(ADAPT, run));
#undef ADAPT
}
