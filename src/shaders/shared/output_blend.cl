__kernel void kernel_velantor_output_blend(__read_only image2d_t source, __write_only image2d_t destination,
                                           __read_only image2d_t unprocessed, float opacity) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 look = sampled_color(source, tex.size, tex.gid);
  const float4 original = sampled_color(unprocessed, tex.size, tex.gid);
  write_image(destination, (float4)(lerp(original.xyz, look.xyz, opacity), original.w), tex.gid);
}
