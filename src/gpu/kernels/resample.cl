// Reading an image between its texels. Positions are in texels.

/// Every reader moves its position by this much. Saved looks depend on it.
#define VLTR_READER_SHIFT (-0.1f)

/// A position as a texel and the way from there to the next one.
typedef struct {
  int2 texel;
  float2 fraction;
} VLTR_Tap;

VLTR_INLINE VLTR_Tap make_tap(float2 position) {
  const float2 shifted = position + VLTR_READER_SHIFT;
  const float2 whole = floorf(shifted);
  return (VLTR_Tap){convert_int2(whole), shifted - whole};
}

/// Where texel `gid` of an image of `size` lies in one of `source_size`: the first and the last texels line up.
VLTR_INLINE float2 source_position(int2 source_size, int2 size, int2 gid) {
  return get_texel_coords((Texel2d){gid, size}) * convert_float2(source_size - 1);
}

/// The uniform cubic B-spline, for the texels at -1, 0, 1 and 2.
VLTR_INLINE float4 cubic_weights(float a) {
  const float4 cubic = (float4)(-1.0f, 3.0f, -3.0f, 1.0f), square = (float4)(3.0f, -6.0f, 3.0f, 0.0f);
  const float4 linear = (float4)(-3.0f, 0.0f, 3.0f, 0.0f), rest = (float4)(1.0f, 4.0f, 1.0f, 0.0f);
  return (((cubic * a + square) * a + linear) * a + rest) * (1.0f / 6.0f);
}

// The B-spline over the 4 x 4 values READ(texel) around a tap.
#define VLTR_CUBIC_ROW(READ, tap, wx, dy)                                             \
  (wx.x * READ(tap.texel + (int2)(-1, dy)) + wx.y * READ(tap.texel + (int2)(0, dy)) + \
   wx.z * READ(tap.texel + (int2)(1, dy)) + wx.w * READ(tap.texel + (int2)(2, dy)))
#define VLTR_RETURN_BICUBIC(READ, position)                                                   \
  const VLTR_Tap tap = make_tap(position);                                                    \
  const float4 wx = cubic_weights(tap.fraction.x), wy = cubic_weights(tap.fraction.y);        \
  return wy.x * VLTR_CUBIC_ROW(READ, tap, wx, -1) + wy.y * VLTR_CUBIC_ROW(READ, tap, wx, 0) + \
         wy.z * VLTR_CUBIC_ROW(READ, tap, wx, 1) + wy.w * VLTR_CUBIC_ROW(READ, tap, wx, 2)

VLTR_INLINE float4 tex2D_bilinear(__read_only image2d_t image, float2 position) {
  const VLTR_Tap tap = make_tap(position);
  const int2 p = tap.texel;
  return lerp(lerp(read_image(image, p), read_image(image, p + (int2)(1, 0)), tap.fraction.x),
              lerp(read_image(image, p + (int2)(0, 1)), read_image(image, p + 1), tap.fraction.x), tap.fraction.y);
}

VLTR_INLINE float4 tex2D_bicubic(__read_only image2d_t image, float2 position) {
#define READ(texel) read_image(image, texel)
  VLTR_RETURN_BICUBIC(READ, position);
#undef READ
}

VLTR_INLINE float4 tex2D_smooth_bicubic(__read_only image2d_t image, float2 position) {
#define READ(texel) read_image(image, get_texel_coords((Texel2d){texel, get_image_dim(image)}))
  VLTR_RETURN_BICUBIC(READ, position);
#undef READ
}

/// Opaque, whatever the alpha of the image.
VLTR_INLINE float4 tex2D_box_average(__read_only image2d_t image, float2 position) {
  const int2 center = make_tap(position).texel;
  float4 sum = 0.0f;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) sum += read_image(image, center + (int2)(x, y));
  }
  return (float4)(sum.xyz / 9.0f, 1.0f);
}

/// A value of a buffer that holds one channel, clamped to its edges.
VLTR_INLINE float read_channel(__global const float* channel, int2 size, int2 texel) {
  const int2 p = clamp(texel, (int2)0, size - 1);
  return channel[p.y * size.x + p.x];
}

VLTR_INLINE float channel_bicubic(__global const float* channel, int2 size, float2 position) {
#define READ(texel) read_channel(channel, size, texel)
  VLTR_RETURN_BICUBIC(READ, position);
#undef READ
}

// For each reader: NAME(source, size, gid), the colour for texel `gid` of an image of `size`, which is the very texel
// when the source has that size; and an entry point that always filters.
#define VLTR_DEFINE_RESAMPLING(NAME, KERNEL, READER)                                                              \
  VLTR_INLINE float4 NAME(__read_only image2d_t source, int2 size, int2 gid) {                                    \
    const int2 source_size = get_image_dim(source);                                                               \
    if (source_size.x == size.x && source_size.y == size.y) return read_image(source, gid);                       \
    return READER(source, source_position(source_size, size, gid));                                               \
  }                                                                                                               \
  __kernel void KERNEL(__read_only image2d_t source, __write_only image2d_t destination) {                        \
    const Texel2d tex = get_texel2d(destination);                                                                 \
    if (!get_texel_boundary(tex)) return;                                                                         \
    write_image(destination, READER(source, source_position(get_image_dim(source), tex.size, tex.gid)), tex.gid); \
  }

VLTR_DEFINE_RESAMPLING(sampled_color, kernel_bilinear, tex2D_bilinear)
VLTR_DEFINE_RESAMPLING(bicubic_sampled_color, kernel_bicubic, tex2D_bicubic)
VLTR_DEFINE_RESAMPLING(smooth_bicubic_sampled_color, kernel_smooth_bicubic, tex2D_smooth_bicubic)
VLTR_DEFINE_RESAMPLING(box_average_sampled_color, kernel_box_average, tex2D_box_average)

/// `mode` is a `VLTR_InterpolationMode`.
VLTR_INLINE float4 filtered_color(__read_only image2d_t source, float2 position, int mode) {
  switch (mode) {
    case VLTR_Bicubic: return tex2D_bicubic(source, position);
    case VLTR_Smooth_Bicubic: return tex2D_smooth_bicubic(source, position);
    case VLTR_BoxAverage: return tex2D_box_average(source, position);
    default: return tex2D_bilinear(source, position);
  }
}

/// `mode` is a `VLTR_InterpolationMode`.
VLTR_INLINE float4 interpolated_color(__read_only image2d_t source, int2 size, int2 gid, int mode) {
  switch (mode) {
    case VLTR_Bicubic: return bicubic_sampled_color(source, size, gid);
    case VLTR_Smooth_Bicubic: return smooth_bicubic_sampled_color(source, size, gid);
    case VLTR_BoxAverage: return box_average_sampled_color(source, size, gid);
    default: return sampled_color(source, size, gid);
  }
}

/// `sampled_color` for each pixel of a run.
VLTR_INLINE VLTR_Run sampled_run(__read_only image2d_t source, Texel2d first) {
  const int2 source_size = get_image_dim(source);
  if (source_size.x == first.size.x && source_size.y == first.size.y) {
    return read_run(source, run_columns(first), first.gid.y);
  }
  float4 pixels[VLTR_RUN];
  for (int i = 0; i < VLTR_RUN; ++i) pixels[i] = sampled_color(source, first.size, first.gid + (int2)(i, 0));
  return make_run(pixels);
}
