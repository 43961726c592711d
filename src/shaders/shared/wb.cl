__kernel void kernel_white_balance(__read_only image2d_t source, __write_only image2d_t destination, float temperature,
                                   float tint) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  write_run(destination, source_white_balance(sampled_run(source, first), temperature, tint), first);
}
