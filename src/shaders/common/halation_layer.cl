// Halation at full size, alone or in the mixer.

typedef struct {
  float impact, scattering, scattering_amp, defringe;
} VLTR_HalationOptions;

/// What halation adds to the colour `in`. The three layers have the size `size`; `gate` is the overscan mask's colour.
VLTR_INLINE float3 halation_light(float3 in, float3 gate, Texel2d tex, __global const float4* resampled,
                                  __global const float4* halation, __global const float4* halation_mask, int2 size,
                                  VLTR_HalationOptions options) {
  const float3 spread = max(sampled_texel(resampled, size, tex).xyz, sampled_texel(halation, size, tex).xyz);

  // The halo is the light that has spread in from nearby, made at least as red as it is green.
  float3 halo = saturate(spread - in);
  halo.x = min(max(1.2f * halo.x, halo.y), 1.0f);
  halo.y = min(0.892f * halo.x, halo.y);
  halo = saturate(powf(halo, (1.87f - options.scattering / 1.8f) / 1.2f));
  const float3 lit = in + halo * lum(sampled_texel(halation_mask, size, tex).xyz);

  // Light that scatters through the whole emulsion warms the bright reds. The last power is the weight of that.
  const float4 powers = powf(lit.xyzx, (float4)(0.2f * options.scattering_amp, 0.95f, 1.1f, 2.4f));
  const float scattering = dot(in, (float3)(0.631f, 0.1845f, 0.1845f)) * options.scattering;
  float3 light = saturate(lerp(lit, saturate(powers.xyz), scattering * powers.w) - in);
  light.y = lerp(0.732f * min(light.x, light.y), light.y, light.x);
  light *= gate;

  light.z -= (in.z + light.z) * max(options.defringe, 0.0f) * light.x;
  return light * options.impact;
}
