// Moving whole images.

#define VLTR_OPAQUE_BLACK ((float4)(0.0f, 0.0f, 0.0f, 1.0f))

/// Where a perspective transform of the unit square, with y growing upwards, takes `uv`. The rows are those of
/// `Warp::get_matrix`, and are applied as columns.
VLTR_INLINE float2 warp_position(float2 uv, float3x3 matrix) {
  const float3 p = uv.x * matrix.v[0] + (1.0f - uv.y) * matrix.v[1] + matrix.v[2];
  return (float2)(p.x / p.z, 1.0f - p.y / p.z);
}
