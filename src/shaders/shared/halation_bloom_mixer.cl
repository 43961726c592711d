// Halation and bloom in one pass. The layers of an effect that is not shown are not read.

__kernel void kernel_halation_bloom_mixer(__read_only image2d_t source, __write_only image2d_t destination,
                                          __read_only image2d_t overscan_mask, __global const float4* resampled,
                                          __global const float4* halation_glow, __global const float4* halation_mask,
                                          int2 halation_size, VLTR_HalationOptions halation_options,
                                          __global const float4* bloom_glow, int2 bloom_size,
                                          VLTR_BloomOptions bloom_options, uint halation_shown, uint bloom_shown,
                                          uint mask_view) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first), gate = gate_run(overscan_mask, first);
  VLTR_Run halation = {.a = in.a}, bloom = {.a = in.a};
  if (halation_shown) {
    halation =
        halation_light(in, gate, first, resampled, halation_glow, halation_mask, halation_size, halation_options);
  }
  if (bloom_shown) bloom = bloom_light(in, gate, first, bloom_glow, bloom_size, bloom_options);

  VLTR_Run result = run_add(halation, bloom);
  if (!mask_view) {
    result = run_add(in, result);
  } else if (halation_shown && bloom_shown) {
    result = (VLTR_Run){max(halation.r, bloom.r), max(halation.g, bloom.g), max(halation.b, bloom.b), in.a};
  }
  write_run(destination, result, first);
}
