__kernel void kernel_film_saturation(__read_only image2d_t source, __write_only image2d_t destination, float level,
                                     float saturation) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
  const floatN grey = run_luma(in, kIMP_Y_YCbCr_factor);
  const VLTR_Run faded = run_mix((VLTR_Run){grey, grey, grey, (floatN)1.0f}, in, level);
  write_run(destination, run_blend(faded, in, VLTR_Normal, saturation), first);
}
