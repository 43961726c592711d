__kernel void kernel_film_saturation(__read_only image2d_t source, __write_only image2d_t destination, float level,
                                     float saturation) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float4 faded = (float4)(lerp((float3)lum(in.xyz), in.xyz, level), 1.0f);
  write_image(destination, blend(faded, in, VLTR_Normal, saturation), tex.gid);
}
