// The overscan's gate mask, which is white where the photograph shows.

/// A mask of one row or one column stands for none, and is white everywhere.
VLTR_INLINE float3 gate_color(__read_only image2d_t mask, Texel2d tex) {
  if (get_image_width(mask) == 1 || get_image_height(mask) == 1) return 1.0f;
  return sampled_color(mask, tex.size, tex.gid).xyz;
}
