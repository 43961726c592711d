__kernel void kernel_white_balance(__read_only image2d_t source, __write_only image2d_t destination, float temperature,
                                   float tint) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  write_image(destination, (float4)(source_white_balance(in.xyz, temperature, tint), in.w), tex.gid);
}
