__kernel void kernel_clipping_colors(__read_only image2d_t source, __write_only image2d_t destination, float low,
                                     float high) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  float4 color = sampled_color(source, tex.size, tex.gid);
  const float luma = lum(color.xyz);
  if (luma <= low) {
    color.xyz = (float3)(0.0f, 0.0f, 1.0f);
  } else if (luma >= high) {
    color.xyz = (float3)(1.0f, 0.0f, 0.0f);
  }
  write_image(destination, color, tex.gid);
}
