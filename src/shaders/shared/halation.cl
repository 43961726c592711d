// The reddish glow around bright areas.

__kernel void kernel_halation_mask(__read_only image2d_t source, __write_only image2d_t destination, float low,
                                   float high) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  write_image(destination, (float4)(1.0f - smoothstep(low, high, in.xyz), in.w), tex.gid);
}

__kernel void kernel_halation_contrast(__read_only image2d_t source, __write_only image2d_t destination, float low) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  write_image(destination, (float4)(smoothstep(low, 1.0f, in.xyz), in.w), tex.gid);
}

__kernel void kernel_halation_layer(__read_only image2d_t source, __write_only image2d_t destination,
                                    __read_only image2d_t overscan_mask, __global const float4* resampled,
                                    __global const float4* halation, __global const float4* halation_mask, int2 size,
                                    VLTR_HalationOptions options, uint mask_mode) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first), gate = gate_run(overscan_mask, first);
  const VLTR_Run light = halation_light(in, gate, first, resampled, halation, halation_mask, size, options);
  const VLTR_Run mask = {saturate(light.r), saturate(light.g), saturate(light.b), in.a};
  write_run(destination, mask_mode ? mask : run_add(in, light), first);
}
