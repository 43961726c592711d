__kernel void kernel_velantor_film_compression(__read_only image2d_t source, __write_only image2d_t destination,
                                               float highlights_tone, float highlights_threshold, float white_point,
                                               float preserve_saturation) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
#define SHORTFALL(value) saturate(1.0f - value)
  const floatN darkness = run_luma(VLTR_MAP(SHORTFALL, in), kIMP_Y_YUV_factor);
#undef SHORTFALL
  const floatN luma = run_luma(in, kIMP_Y_YUV_factor);
  const float reach = highlights_threshold * highlights_threshold;
  const floatN opacity =
      smoothstep(0.0f, 1.0f, get_split_opacity(1.0f - 1.5f * darkness * darkness, 1.6f - reach, 0.4f + reach));

  const float white = white_point == 0.0f ? 0.000001f : white_point;
#define STEEPER(value) saturate(saturate(value* powf(value, 3.5f * highlights_tone)) / white)
  const VLTR_Run highlights = VLTR_MAP(STEEPER, in);
#undef STEEPER
  const VLTR_Run compressed = run_mix(run_blend(in, highlights, VLTR_Luminosity, luma),
                                      run_blend(in, highlights, VLTR_Normal, luma), preserve_saturation);
  VLTR_Run out = run_mix(in, compressed, opacity);
  out.a = 1.0f;
  write_run(destination, out, first);
}
