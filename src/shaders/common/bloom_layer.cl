// Bloom at full size, alone or in the mixer.

typedef struct {
  float lights_mask_level, impact, saturation;
} VLTR_BloomOptions;

/// What bloom adds to the run `in`, with its alpha. `glow` has the size `size`.
VLTR_INLINE VLTR_Run bloom_light(VLTR_Run in, VLTR_Run gate, Texel2d first, __global const float4* glow, int2 size,
                                 VLTR_BloomOptions options) {
  const VLTR_RunTaps taps = make_run_taps(size, first);
  float4 pixels[VLTR_RUN];
  VLTR_FOR_RUN(i) pixels[i] = max(tapped_texel(glow, taps, i), 0.0f);
  const VLTR_Run spread = make_run(pixels);

  // The brighter a pixel is, the less glow it takes, so that the lights themselves keep their detail.
  const floatN brightness = sqrt(sqrt(max(run_luma(in, kIMP_Y_YCbCr_factor), 0.0f)));
  const floatN share = saturate(1.0f - options.lights_mask_level * brightness) * options.impact;
  const VLTR_Run light = {saturate(spread.r * gate.r * share), saturate(spread.g * gate.g * share),
                          saturate(spread.b * gate.b * share), in.a};
  const floatN grey = run_luma(light, kIMP_Y_YCbCr_factor);
  return (VLTR_Run){lerp(grey, light.r, options.saturation), lerp(grey, light.g, options.saturation),
                    lerp(grey, light.b, options.saturation), in.a};
}
