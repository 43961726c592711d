__kernel void kernel_velantor_film_compression(__read_only image2d_t source, __write_only image2d_t destination,
                                               float highlights_tone, float highlights_threshold, float white_point,
                                               float preserve_saturation) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 in = sampled_color(source, tex.size, tex.gid);
  const float darkness = dot(saturate(1.0f - in.xyz), kIMP_Y_YUV_factor);
  const float luma = dot(in.xyz, kIMP_Y_YUV_factor);
  const float reach = highlights_threshold * highlights_threshold;
  const float opacity =
      smoothstep(0.0f, 1.0f, get_split_opacity(1.0f - 1.5f * darkness * darkness, 1.6f - reach, 0.4f + reach));

  const float3 steeper = saturate(in.xyz * powf(in.xyz, 3.5f * highlights_tone));
  const float4 highlights = (float4)(saturate(steeper / (white_point == 0.0f ? 0.000001f : white_point)), 1.0f);
  const float3 compressed = lerp(blend(in, highlights, VLTR_Luminosity, luma).xyz,
                                 blend(in, highlights, VLTR_Normal, luma).xyz, preserve_saturation);
  write_image(destination, (float4)(lerp(in.xyz, compressed, opacity), 1.0f), tex.gid);
}
