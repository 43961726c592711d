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

/// Where the pixels of a run lie among the texels of a buffer.
typedef struct {
  intN left, right;
  floatN across;
  int top, bottom;  ///< The indices at which the two rows start.
  float down;
} VLTR_RunTaps;

VLTR_INLINE VLTR_RunTaps make_run_taps(int2 size, Texel2d first) {
  const intN columns = min(run_columns(first), (intN)(first.size.x - 1));
  if (size.x == first.size.x && size.y == first.size.y) {
    return (VLTR_RunTaps){columns, columns, 0.0f, first.gid.y * size.x, first.gid.y * size.x, 0.0f};
  }
  const floatN x = convert_floatN(columns) / max(first.size.x - 1.0f, 1.0f) * (size.x - 1.0f) + VLTR_READER_SHIFT;
  const intN left = convert_intN(floorf(x));
  const VLTR_Tap tap = make_tap(source_position(size, first.size, first.gid));
  const int2 rows = clamp(tap.texel.y + (int2)(0, 1), (int2)0, (int2)(size.y - 1)) * size.x;
  return (VLTR_RunTaps){max(left, (intN)0), min(left + 1, (intN)(size.x - 1)), fracf(x), rows.x, rows.y,
                        tap.fraction.y};
}

/// `sampled_texel` for pixel `i` of a run.
VLTR_INLINE float4 tapped_texel(__global const float4* texels, VLTR_RunTaps taps, int i) {
  __global const float4* left = texels + lane_of(taps.left, i);
  __global const float4* right = texels + lane_of(taps.right, i);
  return lerp(lerp(left[taps.top], left[taps.bottom], taps.down), lerp(right[taps.top], right[taps.bottom], taps.down),
              lane_of(taps.across, i));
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
