// Pictures that lie in buffers, as rows of float4.

/// Clamps to the edges.
VLTR_INLINE float4 read_texel(__global const float4* texels, int2 size, int2 texel) {
  const int2 p = clamp(texel, (int2)0, size - 1);
  return texels[p.y * size.x + p.x];
}

VLTR_INLINE float4 texels_bilinear(__global const float4* texels, int2 size, VLTR_Tap tap) {
  const int2 p = tap.texel;
  return lerp(lerp(read_texel(texels, size, p), read_texel(texels, size, p + (int2)(1, 0)), tap.fraction.x),
              lerp(read_texel(texels, size, p + (int2)(0, 1)), read_texel(texels, size, p + 1), tap.fraction.x),
              tap.fraction.y);
}

/// What `sampled_color` gives for an image with these texels.
VLTR_INLINE float4 sampled_texel(__global const float4* texels, int2 size, Texel2d tex) {
  if (size.x == tex.size.x && size.y == tex.size.y) return texels[tex.gid.y * size.x + tex.gid.x];
  return texels_bilinear(texels, size, make_tap(source_position(size, tex.size, tex.gid)));
}

__kernel void kernel_image_to_texels(__read_only image2d_t source, __global float4* texels, int2 size) {
  const Texel2d tex = make_texel2d(size);
  if (!get_texel_boundary(tex)) return;
  texels[tex.gid.y * size.x + tex.gid.x] = sampled_color(source, size, tex.gid);
}

__kernel void kernel_texels_to_image(__global const float4* texels, int2 size, __write_only image2d_t destination) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;
  write_image(destination, sampled_texel(texels, size, tex), tex.gid);
}
