__kernel void kernel_velantor_camera_profile(__read_only image2d_t source, __write_only image2d_t destination,
                                             Lut3d camera_lut) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  write_image(destination, (float4)(read_lut(camera_lut, saturate(in.xyz)).xyz, in.w), tex.gid);
}
