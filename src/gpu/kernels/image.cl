// Work items, and reading and writing images.

/// A work item's position, and the extent of the launch.
typedef struct {
  int2 gid, size;
} Texel2d;

typedef struct {
  int3 gid, size;
} Texel3d;

VLTR_INLINE Texel2d make_texel2d(int2 size) { return (Texel2d){(int2)(get_global_id(0), get_global_id(1)), size}; }
VLTR_INLINE Texel3d make_texel3d(int3 size) {
  return (Texel3d){(int3)(get_global_id(0), get_global_id(1), get_global_id(2)), size};
}

// The launch is rounded up to whole groups, so an entry point opens with
//   const Texel2d tex = get_texel2d(destination);
//   if (!get_texel_boundary(tex)) return;
// These are macros because they take images of either access.
#define get_texel2d(image) make_texel2d(get_image_dim(image))
#define get_texel3d(image) make_texel3d(get_image_dim(image).xyz)

VLTR_OVERLOAD bool get_texel_boundary(Texel2d tex) { return tex.gid.x < tex.size.x && tex.gid.y < tex.size.y; }
VLTR_OVERLOAD bool get_texel_boundary(Texel3d tex) {
  return tex.gid.x < tex.size.x && tex.gid.y < tex.size.y && tex.gid.z < tex.size.z;
}

/// 0 at the first texel and 1 at the last; 0 on an axis of one texel.
VLTR_OVERLOAD float2 get_texel_coords(Texel2d tex) {
  return convert_float2(tex.gid) / convert_float2(max(tex.size - 1, (int2)1));
}
VLTR_OVERLOAD float3 get_texel_coords(Texel3d tex) {
  return convert_float3(tex.gid) / convert_float3(max(tex.size - 1, (int3)1));
}

__constant sampler_t nearest_sampler = CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP_TO_EDGE | CLK_FILTER_NEAREST;
__constant sampler_t linear_normalized_sampler =
    CLK_NORMALIZED_COORDS_TRUE | CLK_ADDRESS_MIRRORED_REPEAT | CLK_FILTER_LINEAR;

// With integer coordinates a read is exact and clamps to the edge.
VLTR_OVERLOAD float4 read_image(__read_only image1d_t image, int x) { return read_imagef(image, nearest_sampler, x); }
VLTR_OVERLOAD float4 read_image(__read_only image2d_t image, int2 p) { return read_imagef(image, nearest_sampler, p); }
VLTR_OVERLOAD float4 read_image(__read_only image3d_t image, int3 p) {
  return read_imagef(image, nearest_sampler, (int4)(p, 0));
}

// With float coordinates, which run from 0 to 1 over the image, it is linear and mirrors at the edges.
VLTR_OVERLOAD float4 read_image(__read_only image1d_t image, float x) {
  return read_imagef(image, linear_normalized_sampler, x);
}
VLTR_OVERLOAD float4 read_image(__read_only image2d_t image, float2 p) {
  return read_imagef(image, linear_normalized_sampler, p);
}

/// Sends each of red, green and blue through its own channel of the curves.
VLTR_OVERLOAD float4 read_image(__read_only image1d_t curves, float4 color) {
  return (float4)(read_image(curves, color.x).x, read_image(curves, color.y).y, read_image(curves, color.z).z, color.w);
}

VLTR_OVERLOAD void write_image(__write_only image1d_t image, float4 color, int x) { write_imagef(image, x, color); }
VLTR_OVERLOAD void write_image(__write_only image2d_t image, float4 color, int2 p) { write_imagef(image, p, color); }
VLTR_OVERLOAD void write_image(__write_only image3d_t image, float4 color, int3 p) {
  write_imagef(image, (int4)(p, 0), color);
}
