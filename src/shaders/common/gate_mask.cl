// The overscan's gate mask, which is white where the photograph shows.

/// A mask of one row or one column stands for none, and is white everywhere.
VLTR_INLINE bool is_gate_mask(__read_only image2d_t mask) {
  return get_image_width(mask) > 1 && get_image_height(mask) > 1;
}

VLTR_INLINE float3 gate_color(__read_only image2d_t mask, Texel2d tex) {
  return is_gate_mask(mask) ? sampled_color(mask, tex.size, tex.gid).xyz : (float3)1.0f;
}

VLTR_INLINE VLTR_Run gate_run(__read_only image2d_t mask, Texel2d first) {
  if (is_gate_mask(mask)) return sampled_run(mask, first);
  return (VLTR_Run){(floatN)1.0f, (floatN)1.0f, (floatN)1.0f, (floatN)1.0f};
}
