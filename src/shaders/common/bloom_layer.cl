// Bloom at full size, alone or in the mixer.

typedef struct {
  float lights_mask_level, impact, saturation;
} VLTR_BloomOptions;

/// What bloom adds to the colour `in`. `glow` has the size `size`; `gate` is the overscan mask's colour.
VLTR_INLINE float3 bloom_light(float3 in, float3 gate, Texel2d tex, __global const float4* glow, int2 size,
                               VLTR_BloomOptions options) {
  // The brighter a pixel is, the less glow it takes, so that the lights themselves keep their detail.
  const float share = saturate(1.0f - options.lights_mask_level * sqrt(sqrt(max(lum(in), 0.0f))));
  const float3 light = saturate(max(sampled_texel(glow, size, tex).xyz * gate, 0.0f) * (share * options.impact));
  return lerp((float3)lum(light), light, options.saturation);
}
