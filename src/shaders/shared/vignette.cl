/// The centre is in fractions of the picture's size; the gradient's start and end are in heights of the picture.
__kernel void kernel_vignette(__read_only image2d_t source, __write_only image2d_t destination, float2 center_point,
                              float start_point, float end_point, float exposure, float ratio, float opacity) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
  const float2 size = convert_float2(first.size);
  const float scale = size.y / size.x;
  const float2 stretch = ratio < 0.0f ? (float2)(1.0f, scale * (1.0f - ratio)) : (float2)(1.0f + ratio, scale);
  const floatN x = (convert_floatN(run_columns(first)) / size.x - center_point.x) * stretch.x;
  const float y = (first.gid.y / size.y - center_point.y) * stretch.y;
  const floatN percent = smoothstep(start_point * scale, end_point * scale, sqrt(x * x + y * y));

  const floatN gain = mix((floatN)1.0f, (floatN)exp2f(exposure), percent);
  const VLTR_Run shaded = {in.r * gain, in.g * gain, in.b * gain, in.a};
  write_run(destination, run_blend(in, shaded, VLTR_Normal, opacity), first);
}
