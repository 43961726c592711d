VLTR_INLINE floatN compression_curve(floatN x) { return 0.9f * x + 0.1f; }
VLTR_INLINE floatN expansion_curve(floatN x) { return ((-0.4416f * x + 0.9426f) * x + 0.4978f) * x - 0.0003523f; }
VLTR_INLINE floatN paper_curve(floatN x) { return ((1.004f * x - 1.52f) * x + 1.506f) * x - 0.0004737f; }

/// `mixing_opacity` is the share of the normal exposure; the rest is the under or the over exposure.
__kernel void kernel_velantor_film_profile(__read_only image2d_t source, __write_only image2d_t destination,
                                           Lut3d under, Lut3d normal, Lut3d over, float opacity, float iso_index,
                                           float mixing_opacity, uint compression_enabled, float compression_impact,
                                           uint compensate_paper) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
  const VLTR_Run exposed = compression_enabled ? run_mix(in, VLTR_MAP(compression_curve, in), compression_impact) : in;
  VLTR_Run film = read_lut_run(normal, exposed);
  if (mixing_opacity != 1.0f) {
    film = run_mix(film, read_lut_run(iso_index <= 0.0f ? under : over, exposed), 1.0f - mixing_opacity);
  }

  VLTR_Run out =
      compensate_paper ? run_saturate(run_mix(in, VLTR_MAP(paper_curve, film), opacity)) : run_mix(in, film, opacity);
  if (compression_enabled) out = run_mix(out, VLTR_MAP(expansion_curve, out), compression_impact);
  write_run(destination, out, first);
}
