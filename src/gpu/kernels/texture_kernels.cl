// Copying texels between images and buffers.

__kernel void kernel_velantor_pass(__read_only image2d_t source, __write_only image2d_t destination) {
  const Texel2d tex = get_texel2d(destination);
  if (get_texel_boundary(tex)) write_image(destination, sampled_color(source, tex.size, tex.gid), tex.gid);
}

__kernel void kernel_crop(__read_only image2d_t source, __write_only image2d_t destination, int origin_left,
                          int origin_top) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;
  write_image(destination, read_image(source, tex.gid + (int2)(origin_left, origin_top)), tex.gid);
}

__kernel void kernel_flip(__read_only image2d_t source, __write_only image2d_t destination, uint horizon,
                          uint vertical) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;
  const int2 mirrored = tex.size - 1 - tex.gid;
  const int2 from = (int2)(horizon ? mirrored.x : tex.gid.x, vertical ? mirrored.y : tex.gid.y);
  write_image(destination, read_image(source, from), tex.gid);
}

/// `up` is 1 for a turn against the clock, 2 for one with it.
__kernel void kernel_rotate90(__read_only image2d_t source, __write_only image2d_t destination, int up) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;
  const int2 mirrored = tex.size - 1 - tex.gid;
  const int2 from = up == 1 ? (int2)(mirrored.y, tex.gid.x) : up == 2 ? (int2)(tex.gid.y, mirrored.x) : tex.gid;
  write_image(destination, read_image(source, from), tex.gid);
}

__kernel void kernel_buffer_to_texture(__global const float4* input, __write_only image2d_t destination) {
  const Texel2d tex = get_texel2d(destination);
  if (get_texel_boundary(tex)) write_image(destination, input[tex.gid.y * tex.size.x + tex.gid.x], tex.gid);
}

__kernel void kernel_texture_to_buffer(__read_only image2d_t source, __global float4* output) {
  const Texel2d tex = get_texel2d(source);
  if (get_texel_boundary(tex)) output[tex.gid.y * tex.size.x + tex.gid.x] = read_image(source, tex.gid);
}

/// `values` holds the value of each level, since a division here need not be exact enough to give the level back.
__kernel void kernel_levels_to_texture(__global const uchar* levels, int stride, __global const float* values,
                                       __write_only image2d_t destination) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;
  __global const uchar* rgb = levels + (size_t)tex.gid.y * stride + 3 * tex.gid.x;
  write_image(destination, (float4)(values[rgb[0]], values[rgb[1]], values[rgb[2]], 1.0f), tex.gid);
}

__kernel void kernel_texture_to_levels(__read_only image2d_t source, __global uchar* levels, int stride) {
  const Texel2d tex = get_texel2d(source);
  if (!get_texel_boundary(tex)) return;
  const float4 color = read_image(source, tex.gid);
  const int4 level = convert_int4(color > 0.0f ? min(color, 1.0f) * 255.0f : (float4)0.0f);
  __global uchar* rgb = levels + (size_t)tex.gid.y * stride + 3 * tex.gid.x;
  rgb[0] = level.x;
  rgb[1] = level.y;
  rgb[2] = level.z;
}
