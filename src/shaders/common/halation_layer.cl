// Halation at full size, alone or in the mixer.

typedef struct {
  float impact, scattering, scattering_amp, defringe;
} VLTR_HalationOptions;

/// What halation adds to the run `in`, with its alpha. The three layers have the size `size`.
VLTR_INLINE VLTR_Run halation_light(VLTR_Run in, VLTR_Run gate, Texel2d first, __global const float4* resampled,
                                    __global const float4* halation, __global const float4* halation_mask, int2 size,
                                    VLTR_HalationOptions options) {
  const VLTR_RunTaps taps = make_run_taps(size, first);
  float4 spread_pixels[VLTR_RUN], mask_pixels[VLTR_RUN];
  VLTR_FOR_RUN(i) {
    spread_pixels[i] = max(tapped_texel(resampled, taps, i), tapped_texel(halation, taps, i));
    mask_pixels[i] = tapped_texel(halation_mask, taps, i);
  }
  const VLTR_Run spread = make_run(spread_pixels);
  const floatN mask = run_luma(make_run(mask_pixels), kIMP_Y_YCbCr_factor);

  // The halo is the light that has spread in from nearby, made at least as red as it is green.
  const floatN halo_r = saturate(max(1.2f * (spread.r - in.r), spread.g - in.g));
  const floatN halo_g = min(0.892f * halo_r, saturate(spread.g - in.g));
  const floatN halo_b = saturate(spread.b - in.b);
  const float falloff = (1.87f - options.scattering / 1.8f) / 1.2f;
  const floatN lit_r = in.r + mask * saturate(powf(halo_r, falloff));
  const floatN lit_g = in.g + mask * saturate(powf(halo_g, falloff));
  const floatN lit_b = in.b + mask * saturate(powf(halo_b, falloff));

  // Light that scatters through the whole emulsion warms what is bright in red.
  const floatN scattered = run_luma(in, (float3)(0.631f, 0.1845f, 0.1845f)) * options.scattering * powf(lit_r, 2.4f);
  const floatN r = saturate(mix(lit_r, saturate(powf(lit_r, 0.2f * options.scattering_amp)), scattered) - in.r);
  const floatN g = saturate(mix(lit_g, saturate(powf(lit_g, 0.95f)), scattered) - in.g);
  const floatN b = saturate(mix(lit_b, saturate(powf(lit_b, 1.1f)), scattered) - in.b);

  const floatN red = r * gate.r, green = mix(0.732f * min(r, g), g, r) * gate.g, blue = b * gate.b;
  const floatN blue_loss = (in.b + blue) * max(options.defringe, 0.0f) * red;
  return (VLTR_Run){red * options.impact, green * options.impact, (blue - blue_loss) * options.impact, in.a};
}
