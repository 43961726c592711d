// The colours around a position, `radius` texels apart, read through the linear sampler.

/// Three colours of one row. An intensity is the red component.
typedef struct {
  float3 left, center, right;
  float leftIntensity, centerIntensity, rightIntensity;
} VLTR_LineColors;

typedef struct {
  VLTR_LineColors top, mid, bottom;
} VLTR_Kernel3x3Colors;

VLTR_INLINE VLTR_LineColors read_line_colors(__read_only image2d_t image, float3 xs, float y) {
  const float3 left = read_image(image, (float2)(xs.x, y)).xyz;
  const float3 center = read_image(image, (float2)(xs.y, y)).xyz;
  const float3 right = read_image(image, (float2)(xs.z, y)).xyz;
  return (VLTR_LineColors){left, center, right, left.x, center.x, right.x};
}

/// `coord` and the offset `y` run from 0 to 1 over the image.
VLTR_OVERLOAD VLTR_LineColors make_LineColors(__read_only image2d_t image, float2 coord, float y, float radius) {
  const float x = radius / get_image_width(image);
  return read_line_colors(image, coord.x + (float3)(-x, 0.0f, x), coord.y + y);
}

/// In texels. A position beyond an edge is folded back into the image.
VLTR_OVERLOAD VLTR_LineColors make_LineColors(__read_only image2d_t image, int2 gid, int y, int radius) {
  const int2 size = get_image_dim(image);
  const int right = gid.x + radius < size.x ? gid.x + radius : size.x - radius;
  const float row = gid.y + y < size.y ? fabs((float)(gid.y + y)) : size.y - y;
  const float3 columns = (float3)(fabs((float)(gid.x - radius)), (float)gid.x, (float)right);
  return read_line_colors(image, columns / (float)size.x, row / size.y);
}

VLTR_OVERLOAD VLTR_Kernel3x3Colors make_Kernel3x3Colors(__read_only image2d_t image, float2 coord, float radius) {
  const float y = radius / get_image_height(image);
  return (VLTR_Kernel3x3Colors){make_LineColors(image, coord, -y, radius), make_LineColors(image, coord, 0.0f, radius),
                                make_LineColors(image, coord, y, radius)};
}

VLTR_OVERLOAD VLTR_Kernel3x3Colors make_Kernel3x3Colors(__read_only image2d_t image, int2 gid, int radius) {
  return (VLTR_Kernel3x3Colors){make_LineColors(image, gid, -radius, radius), make_LineColors(image, gid, 0, radius),
                                make_LineColors(image, gid, radius, radius)};
}

VLTR_INLINE float left_luma(VLTR_LineColors line) { return lum(line.left); }
VLTR_INLINE float center_luma(VLTR_LineColors line) { return lum(line.center); }
VLTR_INLINE float right_luma(VLTR_LineColors line) { return lum(line.right); }
