// Making colour look-up tables and converting them between curves (1D), tiles (2D) and cubes (3D).

__kernel void kernel_make1DLut(__write_only image1d_t lut) {
  const Texel2d tex = make_texel2d((int2)(get_image_width(lut), 1));
  if (get_texel_boundary(tex)) write_image(lut, (float4)((float3)get_texel_coords(tex).x, 1.0f), tex.gid.x);
}

/// Unlike the other two, this identity ends one step short of 1.
__kernel void kernel_make2DLut(__write_only image2d_t lut, int clevel) {
  const Texel2d tex = get_texel2d(lut);
  if (!get_texel_boundary(tex)) return;
  const int edge = clevel * clevel;
  const int2 tile = tex.gid / edge;
  const int3 entry = (int3)(tex.gid - tile * edge, tile.x + clevel * tile.y);
  write_image(lut, (float4)(convert_float3(entry) / edge, 1.0f), tex.gid);
}

__kernel void kernel_make3DLut(__write_only image3d_t lut) {
  const Texel3d tex = get_texel3d(lut);
  if (get_texel_boundary(tex)) write_image(lut, (float4)(get_texel_coords(tex), 1.0f), tex.gid);
}

/// Lays a cube out as a `Lut3d`.
__kernel void kernel_make_lut_table(__read_only image3d_t cube, __global float4* table) {
  const Texel3d tex = get_texel3d(cube);
  if (!get_texel_boundary(tex)) return;
  const int index = (tex.gid.z * tex.size.y + tex.gid.y) * tex.size.x + tex.gid.x;
  if (index == 0) table[0] = (float)tex.size.x;
  table[1 + index] = read_image(cube, tex.gid);
}

VLTR_INLINE float3 read_lut_tile(__read_only image2d_t lut, int clevel, int slice, float2 red_green) {
  const float2 tile = (float2)(slice % clevel, slice / clevel);
  const float tile_width = 1.0f / clevel, texel = 1.0f / get_image_width(lut);
  return read_image(lut, tile * tile_width + 0.5f * texel + (tile_width - texel) * red_green).xyz;
}

VLTR_OVERLOAD float3 look_up(__read_only image1d_t lut, float3 rgb) { return read_image(lut, (float4)(rgb, 1.0f)).xyz; }

VLTR_OVERLOAD float3 look_up(__read_only image2d_t lut, float3 rgb) {
  const int clevel = (int)(powf((float)get_image_width(lut), 1.0f / 3.0f) + 0.5f);
  const int last = clevel * clevel - 1;
  const float blue = rgb.z * last;
  const int below = (int)blue;
  return lerp(read_lut_tile(lut, clevel, below, rgb.xy), read_lut_tile(lut, clevel, min(below + 1, last), rgb.xy),
              blue - below);
}

VLTR_OVERLOAD float3 look_up(Lut3d lut, float3 rgb) { return read_lut(lut, rgb).xyz; }

// The three entry points that send each texel of an identity through a LUT of the type LUT.
#define VLTR_DEFINE_LUT_CONVERSIONS(LUT, TO_1D, TO_2D, TO_3D)                                   \
  __kernel void TO_1D(__read_only image1d_t identity, __write_only image1d_t result, LUT lut) { \
    const Texel2d tex = make_texel2d((int2)(get_image_width(result), 1));                       \
    if (get_texel_boundary(tex)) VLTR_CONVERT_TEXEL(tex.gid.x);                                 \
  }                                                                                             \
  __kernel void TO_2D(__read_only image2d_t identity, __write_only image2d_t result, LUT lut) { \
    const Texel2d tex = get_texel2d(result);                                                    \
    if (get_texel_boundary(tex)) VLTR_CONVERT_TEXEL(tex.gid);                                   \
  }                                                                                             \
  __kernel void TO_3D(__read_only image3d_t identity, __write_only image3d_t result, LUT lut) { \
    const Texel3d tex = get_texel3d(result);                                                    \
    if (get_texel_boundary(tex)) VLTR_CONVERT_TEXEL(tex.gid);                                   \
  }
#define VLTR_CONVERT_TEXEL(texel) \
  write_image(result, (float4)(look_up(lut, read_image(identity, texel).xyz), 1.0f), texel)

VLTR_DEFINE_LUT_CONVERSIONS(__read_only image1d_t, kernel_resample1DLut_to_1DLut, kernel_convert1DLut_to_2DLut,
                            kernel_convert1DLut_to_3DLut)
VLTR_DEFINE_LUT_CONVERSIONS(__read_only image2d_t, kernel_convert2DLut_to_1DLut, kernel_resample2DLut_to_2DLut,
                            kernel_convert2DLut_to_3DLut)
VLTR_DEFINE_LUT_CONVERSIONS(Lut3d, kernel_convert3DLut_to_1DLut, kernel_convert3DLut_to_2DLut,
                            kernel_resample3DLut_to_3DLut)
