// The blending modes. In each, `o` is the overlay with the opacity as its alpha.

/// Pulls a colour towards its luma until it fits into the unit cube.
VLTR_INLINE float3 clipcolor(float3 c) {
  const float luma = lum(c);
  const float low = min(c.x, min(c.y, c.z)), high = max(c.x, max(c.y, c.z));
  // A grey has no colour to give up, and its spread would divide 0 by 0.
  const float grey_spread = 1.0e-6f;
  if ((low < 0.0f && luma - low < grey_spread) || (high > 1.0f && high - luma < grey_spread)) return saturate(luma);
  if (low < 0.0f) c = luma + (c - luma) * (luma / (luma - low));
  if (high > 1.0f) c = luma + (c - luma) * ((1.0f - luma) / (high - luma));
  return c;
}

VLTR_INLINE float3 setlum(float3 c, float luma) { return clipcolor(c + (luma - lum(c))); }

VLTR_INLINE float4 blend_normal(float4 base, float4 o) {
  const float behind = base.w * (1.0f - o.w);
  const float alpha = o.w + behind;
  return saturate((float4)((o.xyz * o.w + base.xyz * behind) / (alpha <= 0.0f ? alpha + 1.0f : alpha), alpha));
}

VLTR_INLINE float4 blend_luminosity(float4 base, float4 o) {
  return (float4)(lerp(base.xyz, setlum(base.xyz, lum(o.xyz)), o.w), base.w);
}

VLTR_INLINE float4 blend_color(float4 base, float4 o) {
  return (float4)(lerp(base.xyz, setlum(o.xyz, lum(base.xyz)), o.w), base.w);
}

VLTR_INLINE float4 blend_overlay(float4 base, float4 o) {
  const float3 c = base.xyz, s = o.xyz;
  const float3 both = 2.0f * c < base.w ? 2.0f * s * c : o.w * base.w - 2.0f * (base.w - c) * (o.w - s);
  return (float4)(both + s * (1.0f - base.w) + c * (1.0f - o.w), 1.0f);
}

VLTR_INLINE float4 blend_add(float4 base, float4 o) {
  return (float4)(saturate(lerp(base.xyz, saturate(base.xyz + o.xyz), o.w)), 1.0f);
}

VLTR_INLINE float4 blend_subtract(float4 base, float4 o) { return blend_add(base, (float4)(-o.xyz, o.w)); }

VLTR_INLINE float4 blend_by_mode(float4 base, float4 overlay, int mode, float opacity) {
  const float4 o = (float4)(overlay.xyz, opacity);
  switch (mode) {
    case VLTR_Normal: return blend_normal(base, o);
    case VLTR_Luminosity: return blend_luminosity(base, o);
    case VLTR_Color: return blend_color(base, o);
    case VLTR_Mix: return lerp(base, overlay, opacity);
    case VLTR_Overlay: return blend_overlay(base, o);
    case VLTR_Min: return lerp(base, min(overlay, base), opacity);
    case VLTR_Max: return lerp(base, max(overlay, base), opacity);
    case VLTR_Add: return blend_add(base, o);
    case VLTR_Subtract: return blend_subtract(base, o);
    default: return o;
  }
}

/// `mode` is a `VLTR_BlendingMode`. The opacity counts twice, in the mode and in the mix that follows it, so a half
/// shows a quarter of the overlay. Saved looks depend on that.
VLTR_OVERLOAD float4 blend(float4 base, float4 overlay, int mode, float4 opacity) {
  const float4 blended = blend_by_mode(base, overlay, mode, opacity.w);
  return (float4)(base.xyz + (blended.xyz - base.xyz) * saturate(opacity.xyz), blended.w);
}
VLTR_OVERLOAD float4 blend(float4 base, float4 overlay, int mode, float opacity) {
  return blend(base, overlay, mode, (float4)opacity);
}
VLTR_OVERLOAD float3 blend(float3 base, float3 overlay, int mode, float opacity) {
  return blend((float4)(base, 1.0f), (float4)(overlay, 1.0f), mode, opacity).xyz;
}

/// `blend` for each pixel of a run, on an opaque base. Its alpha stays.
VLTR_INLINE VLTR_Run run_blend(VLTR_Run base, VLTR_Run overlay, int mode, floatN opacity) {
  if (mode == VLTR_Normal) return run_mix(base, run_saturate(run_mix(base, overlay, opacity)), saturate(opacity));
  float4 pixels[VLTR_RUN];
  for (int i = 0; i < VLTR_RUN; ++i) {
    const float3 rgb = blend(run_pixel(base, i).xyz, run_pixel(overlay, i).xyz, mode, lane_of(opacity, i));
    pixels[i] = (float4)(rgb, lane_of(base.a, i));
  }
  return make_run(pixels);
}

__kernel void kernel_blend(__read_only image2d_t source, __write_only image2d_t destination,
                           __read_only image2d_t overlay, uint has_mask, float opacity, int mode, int int_mode,
                           __read_only image2d_t mask) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 base = interpolated_color(source, tex.size, tex.gid, int_mode);
  const float4 top = interpolated_color(overlay, tex.size, tex.gid, int_mode);
  float4 weight = opacity;
  if (has_mask) weight *= bicubic_sampled_color(mask, tex.size, tex.gid);
  write_image(destination, blend(base, lerp(base, top, top.w), mode, weight), tex.gid);
}
