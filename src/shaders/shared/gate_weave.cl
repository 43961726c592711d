/// The source has the size of the destination and is another image.
__kernel void kernel_gate_weave(__read_only image2d_t source, __write_only image2d_t destination, float scale, float x,
                                float y, float angle) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float2 size = convert_float2(tex.size);
  const float2 square_units = (float2)(1.0f, size.y / size.x);
  const float4 rotation = (float4)(cos(angle), sin(angle), -sin(angle), cos(angle));
  const float2 from_center = (convert_float2(tex.gid) / size - 0.5f) * square_units;
  const float2 p = mat2x2_mul_vec2(rotation, scale * from_center) / square_units + (float2)(x, y) + 0.5f;

  const bool in_frame = p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
  write_image(destination, in_frame ? read_image(source, p) : read_image(source, tex.gid), tex.gid);
}
