// The soft glow around lights.

/// Dims what is darker than `upper`.
__kernel void kernel_glowUpperThreshold(__read_only image2d_t source, __write_only image2d_t destination, float upper,
                                        float falloff) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  write_image(destination, (float4)(in.xyz * (lum(in.xyz) < upper ? 1.0f - falloff : 1.0f), in.w), tex.gid);
}

__kernel void kernel_glowReveresedEdges(__read_only image2d_t source, __write_only image2d_t destination) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  write_image(destination, (float4)(1.0f - in.xyz, in.w), tex.gid);
}

/// `level` is in stops.
__kernel void kernel_glowBrightness(__read_only image2d_t lights, __write_only image2d_t destination, float level) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(lights, tex.size, tex.gid);
  write_image(destination, (float4)(in.xyz * exp2f(level), in.w), tex.gid);
}

__kernel void kernel_glowBlendInverseMask(__read_only image2d_t lights, __write_only image2d_t destination,
                                          __read_only image2d_t inverse) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(lights, tex.size, tex.gid);
  const float darkness = lum(saturate(sampled_color(inverse, tex.size, tex.gid).xyz));
  write_image(destination, (float4)(in.xyz * darkness, in.w), tex.gid);
}

/// Keeps the lights only along the edges of the picture.
__kernel void kernel_glowMaskBlender(__read_only image2d_t lights, __write_only image2d_t destination,
                                     __read_only image2d_t edges) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(lights, tex.size, tex.gid);
  const float4 edge = sampled_color(edges, tex.size, tex.gid);
  write_image(destination, (float4)(in.xyz * max(edge.x, edge.y), in.w), tex.gid);
}

__kernel void kernel_glowBlender(__read_only image2d_t source, __write_only image2d_t destination,
                                 __read_only image2d_t overscan_mask, __global const float4* glow, int2 size,
                                 VLTR_BloomOptions options, uint mask_mode) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first), gate = gate_run(overscan_mask, first);
  const VLTR_Run light = bloom_light(in, gate, first, glow, size, options);
  write_run(destination, mask_mode ? light : run_add(in, light), first);
}
