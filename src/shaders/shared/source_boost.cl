/// Below this strength a curve counts as straight, since its formula tends to 0 / 0.
#define VLTR_LEAST_BOOST 0.0001f

VLTR_INLINE float3 centered_sigmoid(float3 x) { return 2.0f / (1.0f + exp2f(-M_LOG2E_F * x)) - 1.0f; }

/// An S-curve through 0 that keeps -1 and 1.
VLTR_INLINE float3 normalized_sigmoid(float3 x, float strength) {
  return centered_sigmoid(x * strength) / centered_sigmoid(strength);
}

VLTR_INLINE float3 normalized_inverse_sigmoid(float3 x, float strength) {
  return -M_LN2_F * log2f(1.0f / (x * centered_sigmoid(strength) / 2.0f + 0.5f) - 1.0f) / strength;
}

/// Raises the contrast about `midtone`, or with a negative strength lowers it.
VLTR_INLINE float3 boost_luma(float3 rgb, float midtone, float strength) {
  if (fabs(strength) < VLTR_LEAST_BOOST) return rgb;
  const float3 x = rgb - midtone;
  return midtone + (strength > 0.0f ? normalized_sigmoid(x, strength) : normalized_inverse_sigmoid(x, -strength));
}

/// Raises or lowers the chroma. Only the raising curve is stretched over the range of U and V.
VLTR_INLINE float3 boost_color(float3 yuv, float strength) {
  if (fabs(strength) < VLTR_LEAST_BOOST) return yuv;
  const float3 chroma = (float3)(0.0f, yuv.yz);
  const float3 boosted = strength > 0.0f ? normalized_sigmoid(2.0f * chroma, strength) / 2.0f
                                         : normalized_inverse_sigmoid(chroma, -strength);
  return (float3)(yuv.x, boosted.yz);
}

__kernel void kernel_velantor_source_boost(__read_only image2d_t source, __write_only image2d_t destination,
                                           float exposure, float gain, float base_line_in, float gain_color,
                                           float color_boost, uint developer_enabled) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  float3 rgb = in.xyz;
  if (developer_enabled) {
    const float3 contrasted = saturate(boost_luma(rgb, 0.5f - base_line_in, 5.0f * gain));
    rgb = lerp(blend(rgb, contrasted, VLTR_Luminosity, 1.0f), contrasted, gain_color);
    rgb = IMPyuv_n2rgb(boost_color(IMPrgb2yuv_n(rgb), 5.0f * color_boost + 0.00001f));
  }
  write_image(destination, (float4)(saturate(rgb * exp2f(exposure)), in.w), tex.gid);
}
