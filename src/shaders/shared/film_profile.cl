/// `c` holds the coefficients, that of the cube first.
VLTR_INLINE float3 cubic_curve(float3 x, float4 c) { return ((c.x * x + c.y) * x + c.z) * x + c.w; }

/// `mixing_opacity` is the share of the normal exposure; the rest is the under or the over exposure.
__kernel void kernel_velantor_film_profile(__read_only image2d_t source, __write_only image2d_t destination,
                                           Lut3d under, Lut3d normal, Lut3d over, float opacity, float iso_index,
                                           float mixing_opacity, uint compression_enabled, float compression_impact,
                                           uint compensate_paper) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 paper_curve = (float4)(1.004f, -1.52f, 1.506f, -0.0004737f);
  const float4 expansion_curve = (float4)(-0.4416f, 0.9426f, 0.4978f, -0.0003523f);

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float3 exposed =
      saturate(compression_enabled ? lerp(in.xyz, 0.9f * in.xyz + 0.1f, compression_impact) : in.xyz);
  float3 film = read_lut(normal, exposed).xyz;
  if (mixing_opacity != 1.0f) {
    film = lerp(film, read_lut(iso_index <= 0.0f ? under : over, exposed).xyz, 1.0f - mixing_opacity);
  }

  float3 rgb =
      compensate_paper ? saturate(lerp(in.xyz, cubic_curve(film, paper_curve), opacity)) : lerp(in.xyz, film, opacity);
  if (compression_enabled) rgb = lerp(rgb, cubic_curve(rgb, expansion_curve), compression_impact);
  write_image(destination, (float4)(rgb, in.w), tex.gid);
}
