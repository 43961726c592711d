// Between an image and buffers of one channel each. A launch serves the channels that `members` marks, which all have
// the size `size`. The buffers may hold a band of rows of that size.

VLTR_INLINE float channel_curve(float value, float slope, float offset, uint enabled, int direction, int type) {
  if (!enabled) return value;
  return type == VLTR_log_linear ? linear_log(value, slope, offset, direction) : linear_pow(value, slope, direction);
}

#define CURVE(value, c) channel_curve(value, slope.c, offset.c, transform.c, direction, trtype)

/// Fills the buffers with `rows` rows from `first_row` on.
__kernel void image_to_one_channel(__read_only image2d_t source, __global float* red, __global float* green,
                                   __global float* blue, __global float* alpha, int2 size, int first_row, int rows,
                                   int4 members, float4 slope, float4 offset, uint4 transform, int direction,
                                   int trtype) {
  Texel2d tex = make_texel2d(size);
  if (tex.gid.y >= rows) return;
  const int index = tex.gid.y * size.x + tex.gid.x;
  tex.gid.y += first_row;
  if (!get_texel_boundary(tex)) return;

  const float4 color = sampled_color(source, size, tex.gid);
  if (members.x) red[index] = CURVE(color.x, x);
  if (members.y) green[index] = CURVE(color.y, y);
  if (members.z) blue[index] = CURVE(color.z, z);
  if (members.w) alpha[index] = CURVE(color.w, w);
}

/// A buffer of the image's size holds the rows from `plane_row` on; a smaller one holds all.
VLTR_INLINE float enlarged_channel(__global const float* channel, int2 size, int plane_row, Texel2d tex) {
  if (size.x == tex.size.x && size.y == tex.size.y) return channel[(tex.gid.y - plane_row) * size.x + tex.gid.x];
  return channel_bicubic(channel, size, convert_float2(tex.gid) * convert_float2(size) / convert_float2(tex.size));
}

/// Writes `rows` rows from `first_row` on. `source` is the destination, for the channels that stay.
__kernel void one_channel_to_image(__read_only image2d_t source, __write_only image2d_t destination,
                                   __global const float* red, __global const float* green, __global const float* blue,
                                   __global const float* alpha, int2 size, int first_row, int rows, int plane_row,
                                   int4 members, float4 slope, float4 offset, uint4 transform, int direction,
                                   int trtype) {
  Texel2d tex = get_texel2d(destination);
  if (tex.gid.y >= rows) return;
  tex.gid.y += first_row;
  if (!get_texel_boundary(tex)) return;

  float4 color = 0.0f;
  if (!(members.x && members.y && members.z && members.w)) color = read_image(source, tex.gid);
  if (members.x) color.x = CURVE(enlarged_channel(red, size, plane_row, tex), x);
  if (members.y) color.y = CURVE(enlarged_channel(green, size, plane_row, tex), y);
  if (members.z) color.z = CURVE(enlarged_channel(blue, size, plane_row, tex), z);
  if (members.w) color.w = CURVE(enlarged_channel(alpha, size, plane_row, tex), w);
  write_image(destination, color, tex.gid);
}

#undef CURVE
