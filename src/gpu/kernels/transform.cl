// Moving whole images.

#define VLTR_OPAQUE_BLACK ((float4)(0.0f, 0.0f, 0.0f, 1.0f))

/// Where a perspective transform of the unit square, with y growing upwards, takes `uv`. The rows are those of
/// `Warp::get_matrix`, and are applied as columns.
VLTR_INLINE float2 warp_position(float2 uv, float3x3 matrix) {
  const float3 p = uv.x * matrix.v[0] + (1.0f - uv.y) * matrix.v[1] + matrix.v[2];
  return (float2)(p.x / p.z, 1.0f - p.y / p.z);
}

__kernel void kernel_warp(__read_only image2d_t source, __write_only image2d_t destination, __global const float* m) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float3x3 matrix =
      make_float3x3((float3)(m[0], m[1], m[2]), (float3)(m[3], m[4], m[5]), (float3)(m[6], m[7], m[8]));
  const float2 size = convert_float2(tex.size);
  // Rounding must not take a whole position just below its texel.
  const float2 p = warp_position(convert_float2(tex.gid) / size, matrix) * size + 1.0e-3f;
  const bool inside = p.x >= 0.0f && p.y >= 0.0f && p.x < size.x && p.y < size.y;
  write_image(destination, inside ? sampled_color(source, tex.size, convert_int2(p)) : VLTR_OPAQUE_BLACK, tex.gid);
}

/// `matrix` takes a position about the centre of the destination to one about the centre of the source.
__kernel void kernel_transformation(__read_only image2d_t source, __write_only image2d_t destination, float2 shift,
                                    float4 matrix) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float2 p = mat2x2_mul_vec2(matrix, get_texel_coords(tex) + shift - 0.5f) + 0.5f;
  // The picture reaches to a texel before 0, and to 1 itself, where the last row and column lie.
  const float2 size = convert_float2(tex.size), texels = p * size, end = size + 1.0e-2f;
  const bool inside = texels.x > -1.0f && texels.y > -1.0f && texels.x <= end.x && texels.y <= end.y;
  write_image(destination, inside ? read_image(source, p) : VLTR_OPAQUE_BLACK, tex.gid);
}
