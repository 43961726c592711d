// Between the encoding of a stream and linear values.

VLTR_INLINE float3 forward_gamma(float3 x, VLTR_GammaParameters p) {
  return x < p.lin_side_break ? x * p.lin_side_coeff : p.lin_side_slope * powf(x, p.base) - p.lin_side_offset;
}

VLTR_INLINE float3 inverse_gamma(float3 x, VLTR_GammaParameters p) {
  return x < p.gamma_side_break ? x / p.lin_side_coeff
                                : powf((x + p.lin_side_offset) / p.lin_side_slope, 1.0f / p.base);
}

VLTR_INLINE float3 forward_log(float3 x, VLTR_LogParameters p) {
  const float3 power = exp2f((x - p.log_side_offset) * p.log2_base / p.log_side_slope);
  return x < p.log_side_break ? (x - p.linear_offset) / p.linear_slope : (power - p.lin_side_offset) / p.lin_side_slope;
}

VLTR_INLINE float3 inverse_log(float3 x, VLTR_LogParameters p) {
  const float3 stops = log2f(max(x * p.lin_side_slope + p.lin_side_offset, FLT_MIN));
  return x < p.lin_side_break ? p.linear_slope * x + p.linear_offset
                              : stops * p.log_side_slope / p.log2_base + p.log_side_offset;
}

__kernel void kernel_stream_transform_ext(__read_only image2d_t source, __write_only image2d_t destination,
                                          Lut3d transform_lut, VLTR_GammaParameters gamma_params,
                                          VLTR_LogParameters log_params, int direction, uint transform_lut_enabled,
                                          uint transform_function_enabled, float impact) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  float3 c = in.xyz;
  if (transform_function_enabled && direction == VLTR_Forward) {
    if (log_params.enabled) c = forward_log(c, log_params);
    if (gamma_params.enabled) c = forward_gamma(c, gamma_params);
  } else if (transform_function_enabled && direction == VLTR_Inverse) {
    if (gamma_params.enabled) c = inverse_gamma(c, gamma_params);
    if (log_params.enabled) c = inverse_log(c, log_params);
  }
  if (transform_lut_enabled) {
    // A forward LUT covers the codes from -0.01 to 1.009.
    if (direction == VLTR_Forward) c = (c + 0.01f) / 1.019f;
    c = read_lut(transform_lut, saturate(c)).xyz;
  }
  write_image(destination, (float4)(impact == 1.0f ? c : lerp(saturate(in.xyz), c, impact), in.w), tex.gid);
}
