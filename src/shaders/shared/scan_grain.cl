// Grain like the noise of a scanner, worked out for each pixel.

/// `scale` is the size of a cell of the noise in pixels. `color` is 0 for grain without colour.
__kernel void kernel_scan_grain(__read_only image2d_t source, __write_only image2d_t destination, float scale,
                                float3 strength, float cluster_size, float color, float seed) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = read_run(source, run_columns(first), first.gid.y);
  // The phase of the noise follows the pixel's own colour.
  const floatN s = snoise(seed, in.r, in.g, in.b, in.a);
  const floatN timer = 0.01f * seed + 0.99f * 0.25f * (3.0f * s + 1.5f - 3.0f * fabs(s));

  const float2 size = convert_float2(first.size);
  const VLTR_Points uv = {convert_floatN(run_columns(first)) / max(size.x - 1.0f, 1.0f),
                          (floatN)get_texel_coords(first).y};
#define NOISE(angle, layer) \
  pnoise3D(coord_rot(uv, timer + angle, size.x / size.y, size / scale), layer, timer, cluster_size / 256.0f)
  const VLTR_Run grain = grain_color(NOISE(VLTR_GRAIN_ANGLES.x, 0.0f), NOISE(VLTR_GRAIN_ANGLES.y, 1.0f),
                                     NOISE(VLTR_GRAIN_ANGLES.z, 2.0f), color);
#undef NOISE

  VLTR_Run out = apply_grain(in, grain, strength);
  out.a = 1.0f;
  write_run(destination, out, first);
}
