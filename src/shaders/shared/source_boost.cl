/// Below this strength a curve counts as straight, since its formula tends to 0 / 0.
#define VLTR_LEAST_BOOST 0.0001f

VLTR_INLINE floatN centered_sigmoid(floatN x) { return 2.0f / (1.0f + exp2f(-M_LOG2E_F * x)) - 1.0f; }

/// An S-curve through 0 that keeps -1 and 1.
VLTR_INLINE floatN normalized_sigmoid(floatN x, float strength) {
  return centered_sigmoid(x * strength) / centered_sigmoid(strength);
}

VLTR_INLINE floatN normalized_inverse_sigmoid(floatN x, float strength) {
  return -M_LN2_F * log2f(1.0f / (x * centered_sigmoid(strength) / 2.0f + 0.5f) - 1.0f) / strength;
}

/// Raises the contrast about `midtone`, or with a negative strength lowers it.
VLTR_INLINE floatN boost_luma(floatN value, float midtone, float strength) {
  if (fabs(strength) < VLTR_LEAST_BOOST) return value;
  const floatN x = value - midtone;
  return midtone + (strength > 0.0f ? normalized_sigmoid(x, strength) : normalized_inverse_sigmoid(x, -strength));
}

/// Raises or lowers U or V. Only the raising curve is stretched over their range.
VLTR_INLINE floatN boost_color(floatN chroma, float strength) {
  if (fabs(strength) < VLTR_LEAST_BOOST) return chroma;
  return strength > 0.0f ? normalized_sigmoid(2.0f * chroma, strength) / 2.0f
                         : normalized_inverse_sigmoid(chroma, -strength);
}

__kernel void kernel_velantor_source_boost(__read_only image2d_t source, __write_only image2d_t destination,
                                           float exposure, float gain, float base_line_in, float gain_color,
                                           float color_boost, uint developer_enabled) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  VLTR_Run run = sampled_run(source, first);
  if (developer_enabled) {
#define CONTRASTED(value) saturate(boost_luma(value, 0.5f - base_line_in, 5.0f * gain))
    const VLTR_Run contrasted = VLTR_MAP(CONTRASTED, run);
#undef CONTRASTED
    run = run_mix(run_blend(run, contrasted, VLTR_Luminosity, 1.0f), contrasted, gain_color);

    const VLTR_Run yuv = VLTR_MAP_LINEAR(IMPrgb2yuv_n, run);
    const float strength = 5.0f * color_boost + 0.00001f;
    const VLTR_Run boosted = {yuv.r, boost_color(yuv.g, strength), boost_color(yuv.b, strength), yuv.a};
    run = VLTR_MAP_LINEAR(IMPyuv_n2rgb, boosted);
  }
#define EXPOSED(value) saturate(exp2f(exposure) * (value))
  write_run(destination, VLTR_MAP(EXPOSED, run), first);
#undef EXPOSED
}
