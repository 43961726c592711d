__kernel void kernel_overlay_image(__read_only image2d_t source, __write_only image2d_t destination,
                                   __read_only image2d_t overlay, float opacity, uint is_h_flipped, uint is_v_flipped,
                                   float2 offset) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const int2 size = get_image_dim(overlay);
  const int2 p = tex.gid - convert_int2(offset);
  float4 top = 0.0f;
  if (p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y) {
    top = read_image(overlay, (int2)(is_h_flipped ? size.x - p.x : p.x, is_v_flipped ? size.y - p.y : p.y));
  }
  write_image(destination, blend(in, lerp(in, top, top.w), VLTR_Normal, opacity), tex.gid);
}
