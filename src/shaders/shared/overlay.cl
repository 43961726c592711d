/// `overlay` is scaled to `size`, in the middle of the destination.
__kernel void kernel_overlay_image(__read_only image2d_t source, __write_only image2d_t destination,
                                   __read_only image2d_t overlay, float opacity, uint is_h_flipped, uint is_v_flipped,
                                   int2 size, int interpolation, float used_width) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const int2 p = tex.gid - (tex.size - size) / 2;
  const int2 flipped = min((int2)(is_h_flipped ? size.x - p.x : p.x, is_v_flipped ? size.y - p.y : p.y), size - 1);
  float4 top = 0.0f;
  if (p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y && flipped.x < used_width * size.x) {
    top = filtered_color(overlay, source_position(get_image_dim(overlay), size, flipped), interpolation);
  }
  write_image(destination, blend(in, lerp(in, top, top.w), VLTR_Normal, opacity), tex.gid);
}
