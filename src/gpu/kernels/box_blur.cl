// The mean over 2 r + 1 values along the rows or the columns of a one-channel buffer of w x h floats.

/// One line of `count` values that lie `stride` apart. Its first and last value go on beyond its ends.
VLTR_INLINE void box_blur_line(__global const float* in, __global float* out, int count, int stride, int r) {
  float sum = (r + 1) * in[0];
  for (int i = 0; i < r; ++i) sum += in[min(i, count - 1) * stride];
  for (int i = 0; i < count; ++i) {
    sum += in[min(i + r, count - 1) * stride] - in[max(i - r - 1, 0) * stride];
    out[i * stride] = sum / (2 * r + 1);
  }
}

__kernel void box_blur_horizontal_kernel(__global const float* scl, __global float* tcl, int w, int h, int r) {
  const int y = get_global_id(1);
  if (get_global_id(0) == 0 && y < h) box_blur_line(scl + y * w, tcl + y * w, w, 1, r);
}

__kernel void box_blur_vertical_kernel(__global const float* scl, __global float* tcl, int w, int h, int r) {
  const int x = get_global_id(0);
  if (get_global_id(1) == 0 && x < w) box_blur_line(scl + x, tcl + x, h, w, r);
}
