// Filters over the 2 * size + 1 texels that lie `direction` apart along a row or a column.

VLTR_INLINE int2 window_center(__read_only image2d_t source, Texel2d tex) {
  return convert_int2(get_texel_coords(tex) * convert_float2(get_image_dim(source)));
}

__kernel void kernel_dilate(__read_only image2d_t source, __write_only image2d_t destination, int size,
                            int2 direction) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const int2 center = window_center(source, tex);
  float4 largest = 0.0f;
  for (int i = -size; i <= size; ++i) largest = max(largest, read_image(source, center + i * direction));
  write_image(destination, largest, tex.gid);
}

__kernel void kernel_erode(__read_only image2d_t source, __write_only image2d_t destination, int size, int2 direction) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const int2 center = window_center(source, tex);
  float4 smallest = 1.0f;
  for (int i = -size; i <= size; ++i) smallest = min(smallest, read_image(source, center + i * direction));
  write_image(destination, smallest, tex.gid);
}

__kernel void kernel_saturation_average(__read_only image2d_t source, __write_only image2d_t destination, int size,
                                        int2 direction) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const int2 center = window_center(source, tex);
  float2 chroma = 0.0f;
  for (int i = -size; i <= size; ++i) chroma += IMPrgb2lab(read_image(source, center + i * direction).xyz).yz;

  const float4 color = read_image(source, center);
  const float3 lab = (float3)(IMPrgb2lab(color.xyz).x, chroma / (float)(2 * size + 1));
  write_image(destination, (float4)(IMPlab2rgb(lab), color.w), tex.gid);
}
