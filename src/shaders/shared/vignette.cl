/// The centre is in fractions of the picture's size; the gradient's start and end are in heights of the picture.
__kernel void kernel_vignette(__read_only image2d_t source, __write_only image2d_t destination, float2 center_point,
                              float start_point, float end_point, float exposure, float ratio, float opacity) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float2 size = convert_float2(tex.size);
  const float scale = size.y / size.x;
  const float2 stretch = ratio < 0.0f ? (float2)(1.0f, scale * (1.0f - ratio)) : (float2)(1.0f + ratio, scale);
  const float2 from_center = (convert_float2(tex.gid) / size - center_point) * stretch;
  const float percent = smoothstep(start_point * scale, end_point * scale, sqrt(dot(from_center, from_center)));

  const float3 rgb = lerp(in.xyz, in.xyz * exp2f(exposure), percent);
  write_image(destination, blend(in, (float4)(rgb, in.w), VLTR_Normal, opacity), tex.gid);
}
