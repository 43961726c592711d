// Halation and bloom in one pass. The layers of an effect that is not shown are not read.

__kernel void kernel_halation_bloom_mixer(__read_only image2d_t source, __write_only image2d_t destination,
                                          __read_only image2d_t overscan_mask, __global const float4* resampled,
                                          __global const float4* halation_glow, __global const float4* halation_mask,
                                          int2 halation_size, VLTR_HalationOptions halation_options,
                                          __global const float4* bloom_glow, int2 bloom_size,
                                          VLTR_BloomOptions bloom_options, uint halation_shown, uint bloom_shown,
                                          uint mask_view) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float3 gate = gate_color(overscan_mask, tex);
  float3 halation = 0.0f, bloom = 0.0f;
  if (halation_shown) {
    halation =
        halation_light(in.xyz, gate, tex, resampled, halation_glow, halation_mask, halation_size, halation_options);
  }
  if (bloom_shown) bloom = bloom_light(in.xyz, gate, tex, bloom_glow, bloom_size, bloom_options);

  const float3 masks = halation_shown && bloom_shown ? max(halation, bloom) : halation + bloom;
  write_image(destination, (float4)(mask_view ? masks : in.xyz + halation + bloom, in.w), tex.gid);
}
