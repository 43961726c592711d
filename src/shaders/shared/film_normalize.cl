__kernel void kernel_velantor_clut_normalize(__read_only image2d_t source, __write_only image2d_t destination,
                                             uint direction) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float3 rgb = direction ? IMPsrgb2rgb(rec709_linear_to_rec709_gamma22(in.xyz))
                               : IMPrgb2srgb(rec709_gamma22_to_rec709_linear(in.xyz));
  write_image(destination, (float4)(rgb, in.w), tex.gid);
}
