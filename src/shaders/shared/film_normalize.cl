/// `IMPrgb2srgb(rec709_gamma22_to_rec709_linear(c))`, with its two powers as one.
VLTR_INLINE floatN rec709_to_srgb(floatN c) {
  const floatN toe = c / 4.5f;
  const floatN base = c < 0.081f ? toe : (c + 0.099f) / 1.099f;
  const floatN exponent = (c < 0.081f ? (floatN)1.0f : (floatN)(1.0f / 0.45f)) / kIMP_RGB2SRGB_Gamma;
  return toe <= 0.0031308f ? 12.92f * toe : 1.055f * powf(base, exponent) - 0.055f;
}

VLTR_INLINE floatN srgb_to_rec709(floatN c) { return IMPsrgb2rgb(rec709_linear_to_rec709_gamma22(c)); }

__kernel void kernel_velantor_clut_normalize(__read_only image2d_t source, __write_only image2d_t destination,
                                             uint direction) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
  write_run(destination, direction ? VLTR_MAP(srgb_to_rec709, in) : VLTR_MAP(rec709_to_srgb, in), first);
}
