__kernel void kernel_film_expand(__read_only image2d_t source, __write_only image2d_t destination, float black_point,
                                 float white_point, float impact, int mode) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float span = white_point - black_point;
  const float4 stretched = span == 0.0f ? step(black_point, in) : saturate((in - black_point) / span);
  write_image(destination, (float4)(blend(in, stretched, mode, impact).xyz, in.w), tex.gid);
}
