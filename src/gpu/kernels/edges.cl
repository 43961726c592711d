// The gradients behind an edge map.

/// The luma at a position from 0 to 1, as `linear_normalized_sampler` would read it.
VLTR_INLINE float mirrored_luma(__global const float4* texels, int2 size, float2 position) {
  const float2 at = mirrorf(position) * convert_float2(size) - 0.5f, whole = floorf(at);
  return lum(texels_bilinear(texels, size, (VLTR_Tap){convert_int2(whole), at - whole}).xyz);
}

/// `source` has the size of the destination.
__kernel void kernel_derivative_edges(__global const float4* source, __write_only image2d_t destination, float radius,
                                      float edgeStrength) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float2 center = get_texel_coords(tex), spacing = radius / convert_float2(tex.size);
#define LUMA(i, j) mirrored_luma(source, tex.size, center + (float2)(i, j) * spacing)
  const float falling = LUMA(1, 1) - LUMA(-1, -1), rising = LUMA(1, -1) - LUMA(-1, 1);
  const float horizontal = LUMA(1, 0) - LUMA(-1, 0) + falling + rising;
  const float vertical = LUMA(0, 1) - LUMA(0, -1) + falling - rising;
#undef LUMA

  // The response fades where the image is brighter than white.
  const float luma = lum(sampled_texel(source, tex.size, tex).xyz);
  const float gain = edgeStrength * (luma * luma > 1.0f ? exp2f((1.0f - luma * luma) * M_LOG2E_F) : 1.0f);
  const float along_x = horizontal * horizontal * gain, along_y = vertical * vertical * gain;
  const float both = along_x * along_y, corner = both > 0.02f ? 1.0f : both;
  write_image(destination, saturate(3.0f * (float4)(along_x, along_y, corner, both)), tex.gid);
}
