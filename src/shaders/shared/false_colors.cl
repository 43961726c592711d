/// `color_map` holds red, green and blue of each level in turn.
__kernel void kernel_falseColor(__read_only image2d_t source, __write_only image2d_t destination,
                                __global const float* color_map, int levels) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  // In floats the weights can add up to just below 1, which would keep white out of the last level.
  const float luma = dot(in.xyz, kIMP_Y_YUV_factor) + 2.0f * FLT_EPSILON;
  const int level = clamp(convert_int_sat(luma * (levels - 1)), 0, levels - 1);
  __global const float* color = color_map + 3 * level;
  write_image(destination, (float4)(color[0], color[1], color[2], in.w), tex.gid);
}
