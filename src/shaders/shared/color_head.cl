VLTR_INLINE float3 to_relative_XYZ(float3 rgb) { return linear_rgb_to_XYZ(rgb) / kIMP_Cielab_white; }
VLTR_INLINE float3 from_relative_XYZ(float3 xyz) { return XYZ_to_linear_rgb(xyz * kIMP_Cielab_white); }

/// X, Y and Z on the curve of L*a*b*. The second stands for L*, and a* and b* are differences between them, so moving
/// all three alike changes the lightness alone.
VLTR_INLINE VLTR_Run to_lab_axes(VLTR_Run rgb) {
  const VLTR_Run xyz = VLTR_MAP_LINEAR(to_relative_XYZ, VLTR_MAP(IMPsrgb2rgb, rgb));
  return VLTR_MAP(lab_curve, xyz);
}

VLTR_INLINE VLTR_Run from_lab_axes(VLTR_Run axes) {
  const VLTR_Run linear = VLTR_MAP_LINEAR(from_relative_XYZ, VLTR_MAP(inverse_lab_curve, axes));
  return run_saturate(VLTR_MAP(IMPrgb2srgb, linear));
}

/// `rgb` with its lightness moved towards `lightness` by `preserve_exposure`.
VLTR_INLINE VLTR_Run keep_exposure(VLTR_Run rgb, floatN lightness, float preserve_exposure, float compensation) {
  const VLTR_Run axes = to_lab_axes(rgb);
  const floatN shift = (lightness - axes.g) * preserve_exposure;
  return run_mix(rgb, from_lab_axes(run_add(axes, (VLTR_Run){shift, shift, shift})), compensation);
}

/// The light that a filter of this 8-bit colour holds back.
VLTR_INLINE float3 filter_density(float red, float green, float blue) {
  return 1.0f - (float3)(red, green, blue) / 255.0f;
}

VLTR_INLINE VLTR_Run add_tone(VLTR_Run toned, VLTR_Run rgb, float temperature, floatN opacity) {
  return run_saturate(run_mix(toned, source_white_balance(rgb, temperature, 0.0f), opacity));
}

VLTR_INLINE VLTR_Run split_tone(VLTR_Run rgb, float shadows, float midtones, float highlights) {
  const floatN luma = run_luma(rgb, kIMP_Y_YUV_factor);
  VLTR_Run toned = add_tone(rgb, rgb, midtones, get_split_opacity(luma, 0.5f, 0.2f));
  toned = add_tone(toned, rgb, shadows, get_split_opacity(luma, -0.05f, 0.3f));
  return add_tone(toned, rgb, highlights, get_split_opacity(luma, 1.0f, 0.2f));
}

__kernel void kernel_color_head(__read_only image2d_t source, __write_only image2d_t destination,
                                __read_only image2d_t overscan_mask, float yellow, float magenta, float cyan,
                                float compensation, float preserve_exposure, float shadows_tone, float midtones_tone,
                                float highlights_tone, float opacity, int blending) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
  const floatN lightness = to_lab_axes(in).g;
  const float3 filters = cyan * filter_density(29, 203, 234) + magenta * filter_density(227, 24, 227) +
                         yellow * filter_density(249, 227, 28);

  VLTR_Run out = {in.r + filters.x / 3.0f, in.g + filters.y / 3.0f, in.b + filters.z / 3.0f, in.a};
  out = keep_exposure(out, lightness, preserve_exposure, compensation);
  out = split_tone(run_blend(in, out, blending, 1.0f), shadows_tone, midtones_tone, highlights_tone);
  out = keep_exposure(out, lightness, preserve_exposure, compensation);

  const VLTR_Run gate = gate_run(overscan_mask, first);
  out = (VLTR_Run){mix(in.r, out.r, gate.r), mix(in.g, out.g, gate.g), mix(in.b, out.b, gate.b), in.a};
  write_run(destination, run_blend(in, out, blending, opacity), first);
}
