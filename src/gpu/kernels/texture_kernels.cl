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
