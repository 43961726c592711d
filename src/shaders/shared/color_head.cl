/// `rgb` with its lightness moved towards `lightness` by `preserve_exposure`.
VLTR_INLINE float3 keep_exposure(float3 rgb, float lightness, float preserve_exposure, float compensation) {
  float3 lab = IMPrgb2lab(rgb);
  lab.x = lerp(lab.x, lightness, preserve_exposure);
  return lerp(rgb, IMPlab2rgb(lab), compensation);
}

/// The light that a filter of this 8-bit colour holds back.
VLTR_INLINE float3 filter_density(float red, float green, float blue) {
  return 1.0f - (float3)(red, green, blue) / 255.0f;
}

VLTR_INLINE float3 split_tone(float3 rgb, float shadows, float midtones, float highlights) {
  const float luma = dot(rgb, kIMP_Y_YUV_factor);
  float3 toned = saturate(lerp(rgb, source_white_balance(rgb, midtones, 0.0f), get_split_opacity(luma, 0.5f, 0.2f)));
  toned = saturate(lerp(toned, source_white_balance(rgb, shadows, 0.0f), get_split_opacity(luma, -0.05f, 0.3f)));
  return saturate(lerp(toned, source_white_balance(rgb, highlights, 0.0f), get_split_opacity(luma, 1.0f, 0.2f)));
}

__kernel void kernel_color_head(__read_only image2d_t source, __write_only image2d_t destination,
                                __read_only image2d_t overscan_mask, float yellow, float magenta, float cyan,
                                float compensation, float preserve_exposure, float shadows_tone, float midtones_tone,
                                float highlights_tone, float opacity, int blending) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float lightness = IMPrgb2lab(in.xyz).x;
  const float3 filters = cyan * filter_density(29, 203, 234) + magenta * filter_density(227, 24, 227) +
                         yellow * filter_density(249, 227, 28);

  float3 rgb = keep_exposure(in.xyz + filters / 3.0f, lightness, preserve_exposure, compensation);
  rgb = split_tone(blend(in.xyz, rgb, blending, 1.0f), shadows_tone, midtones_tone, highlights_tone);
  rgb = keep_exposure(rgb, lightness, preserve_exposure, compensation);

  rgb = mix(in.xyz, rgb, gate_color(overscan_mask, tex));
  write_image(destination, (float4)(blend(in.xyz, rgb, blending, opacity), in.w), tex.gid);
}
