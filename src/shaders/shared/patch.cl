// One mark of film damage.

/// Mirrors the host's record of this name.
typedef struct {
  float2 position, scale;
  float viewport_scale, angle;
  float warp[9];
  float opacity, chromaticity;
  uint flip_vertical, flip_horizontal, inverse;
} patch_params_t;

/// On each axis. Enough for a thumbnail to miss no line altogether.
#define VLTR_MOST_PATCH_TAPS 16

/// The mark at `uv`, which runs from -0.5 to 0.5 over it before it is flipped and warped.
VLTR_INLINE float3 patch_color(__read_only image2d_t patch, float2 uv, float2 flip, float3x3 warp) {
  const float2 p = warp_position(uv * flip + 0.5f, warp);
  if (!(p.x > 0.0f && p.y > 0.0f && p.x < 1.0f && p.y < 1.0f)) return 0.0f;
  const float2 position = p * convert_float2(get_image_dim(patch)) - 0.5f - VLTR_READER_SHIFT;
  const bool has_ink = read_image(patch, make_tap(position).texel).w > 0.0f;
  return has_ink ? tex2D_bilinear(patch, position).xyz : (float3)0.0f;
}

/// Launched over `area`, the left, top, right and bottom of the pixels that the mark can reach. `turn` is the
/// matrix that undoes its angle.
__kernel void kernel_patch(__read_only image2d_t source, __write_only image2d_t destination,
                           __read_only image2d_t patch, __read_only image2d_t mask, patch_params_t params, float4 turn,
                           int4 area) {
  Texel2d tex = get_texel2d(destination);
  tex.gid += area.xy;
  if (tex.gid.x >= area.z || tex.gid.y >= area.w) return;

  const float2 zoom = params.scale * params.viewport_scale;
  const float2 size = zoom * convert_float2(get_image_dim(patch));
  const float2 offset = convert_float2(tex.gid) + 0.5f - params.position * convert_float2(tex.size);
  const float2 center = mat2x2_mul_vec2(turn, offset);
  const float2 flip = (float2)(params.flip_horizontal ? -1.0f : 1.0f, params.flip_vertical ? -1.0f : 1.0f);
  const float3x3 warp = make_float3x3((float3)(params.warp[0], params.warp[1], params.warp[2]),
                                      (float3)(params.warp[3], params.warp[4], params.warp[5]),
                                      (float3)(params.warp[6], params.warp[7], params.warp[8]));

  // A mark that is shown smaller than its image is averaged over the pixel.
  const int taps = min((int)(0.8f / min(zoom.x, zoom.y)) + 1, VLTR_MOST_PATCH_TAPS);
  float3 mark = 0.0f;
  for (int y = 0; y < taps; ++y) {
    for (int x = 0; x < taps; ++x) {
      mark += patch_color(patch, (center + ((float2)(x, y) + 0.5f) / taps - 0.5f) / size, flip, warp);
    }
  }
  if (mark.x + mark.y + mark.z == 0.0f) return;

  mark /= taps * taps;
  mark = lerp((float3)dot(mark, kIMP_Y_YCbCr_factor), mark, params.chromaticity);
  mark *= params.opacity * gate_color(mask, tex);
  // Dirt on a negative holds back light and prints white. On a positive it is black.
  const float4 color = read_image(source, tex.gid);
  const float3 marked = color.xyz + mark * (params.inverse ? -color.xyz : max(1.0f - color.xyz, 0.0f));
  write_image(destination, (float4)(marked, color.w), tex.gid);
}
