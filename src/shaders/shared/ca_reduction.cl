// Removal of coloured fringes.

/// Marks the fringes: colour on an edge of `ca_path` that lies beside, but not in, one of `ca_highlights`.
__kernel void kernel_ca_reduction_overlay(__read_only image2d_t source, __write_only image2d_t destination,
                                          __read_only image2d_t ca_path, __read_only image2d_t ca_highlights,
                                          float ca_reduction, float ca_details) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float4 edges = sampled_color(ca_path, tex.size, tex.gid);
  const float luminance = lum(sampled_color(ca_highlights, tex.size, tex.gid).xyz);
  const float bright = smoothstep(0.5f, 1.0f, luminance);
  const float beside_highlight = bright * (1.0f - bright + smoothstep(0.0f, 0.2f, 1.0f - luminance));
  const float candidate = smoothstep(0.2f, 1.0f, edges.x + edges.y + edges.z) * beside_highlight;

  // A colour is measured against the red of its saturation and value, or from yellow-green on against its grey.
  const float3 hsv = IMPrgb2hsv(in.xyz);
  const float3 neutral = lerp(IMPhsv2rgb((float3)(0.0f, hsv.yz)), (float3)lum(in.xyz), saturate(4.0f * hsv.x));
  const float impact = candidate * saturate(2.0f * ca_reduction * saturate(1.0f - 0.7f * hsv.x * hsv.x * hsv.x));
  const float3 excess = (in.xyz - neutral) * impact;
  write_image(destination, (float4)(smoothstep(0.0f, 1.0f, excess * ca_details * 8.0f), in.w), tex.gid);
}

/// `fringes` and `average` have the size `size`.
__kernel void kernel_ca_reduction(__read_only image2d_t source, __write_only image2d_t destination,
                                  __global const float4* fringes, __global const float4* average, int2 size) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float fringe = dot(sampled_texel(fringes, size, tex).xyz, (float3)(1.1f, 0.8f, 1.1f));

  // Away from the fringes, the way through L*a*b* and back would only clamp.
  float3 rgb = saturate(in.xyz);
  if (fringe > 0.5f) {
    const float3 lab = IMPrgb2lab(in.xyz), mean = IMPrgb2lab(sampled_texel(average, size, tex).xyz);
    rgb = IMPlab2rgb((float3)(lab.x, lerp(lab.yz, mean.yz, smoothstep(0.5f, 1.0f, fringe))));
  }
  write_image(destination, (float4)(rgb, in.w), tex.gid);
}
