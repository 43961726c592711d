// Convolution of one channel along its rows or its columns. Of `size` weights, the first 2 * (size / 2) are applied,
// at the distances from -(size / 2) on.
// A work item makes `VLTR_BLUR_BATCH` values of a row, as one vector wherever no edge is in reach. Buffers may hold a
// band of the plane's rows.

VLTR_INLINE int convolve_address(int position, int length, int address) {
  if (address == VLTR_ADDRESS_WRAP) {
    position = (int)abs(position);
    if (position >= length) position = (int)abs(2 * length - 1 - position);
  }
  return clamp(position, 0, length - 1);
}

/// One value of a line of `length` values that lie `stride` apart, of which `line` holds those from `held` on.
VLTR_INLINE float convolve_value(__global const float* line, int stride, int length, int held, int position,
                                 __global const float* weights, int reach, int address) {
  float sum = 0.0f;
  for (int i = 0; i < reach; ++i) {
    const int after = position + i, before = after - reach;
    if (address == VLTR_ADDRESS_BORDER && (before < 0 || after >= length)) continue;
    sum += line[(convolve_address(after, length, address) - held) * stride] * weights[i + reach] +
           line[(convolve_address(before, length, address) - held) * stride] * weights[i];
  }
  return sum;
}

VLTR_INLINE void convolve_run(__global const float* input, __global float* output, int stride,
                              __global const float* weights, int reach) {
  float8 sum = 0.0f;
  __global const float* p = input - reach * stride;
  for (int i = 0; i < 2 * reach; ++i, p += stride) {
    if (weights[i] != 0.0f) sum += weights[i] * (float8)(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  }
  const float values[VLTR_BLUR_BATCH] = {sum.s0, sum.s1, sum.s2, sum.s3, sum.s4, sum.s5, sum.s6, sum.s7};
  for (int i = 0; i < VLTR_BLUR_BATCH; ++i) output[i] = values[i];
}

__kernel void kernel_convolve_horizontal(__global const float* scl, __global float* tcl, int2 plane,
                                         __global const float* weights, int size, int address) {
  const int first = get_global_id(0) * VLTR_BLUR_BATCH, y = get_global_id(1);
  if (first >= plane.x || y >= plane.y) return;

  const int row = y * plane.x, reach = size / 2, end = first + VLTR_BLUR_BATCH;
  if (first >= reach && end + reach <= plane.x) {
    convolve_run(scl + row + first, tcl + row + first, 1, weights, reach);
    return;
  }
  for (int x = first; x < min(end, plane.x); ++x) {
    tcl[row + x] = convolve_value(scl + row, 1, plane.x, 0, x, weights, reach, address);
  }
}

/// Both buffers hold the rows from `held` on. Makes `rows` rows from `first_row` on.
__kernel void kernel_convolve_vertical(__global const float* scl, __global float* tcl, int2 plane,
                                       __global const float* weights, int size, int address, int held, int first_row,
                                       int rows) {
  const int first = get_global_id(0) * VLTR_BLUR_BATCH, y = get_global_id(1) + first_row;
  if (first >= plane.x || get_global_id(1) >= rows || y >= plane.y) return;

  const int row = (y - held) * plane.x, reach = size / 2, end = first + VLTR_BLUR_BATCH;
  if (y >= reach && y + reach <= plane.y && end <= plane.x) {
    convolve_run(scl + row + first, tcl + row + first, plane.x, weights, reach);
    return;
  }
  for (int x = first; x < min(end, plane.x); ++x) {
    tcl[row + x] = convolve_value(scl + x, plane.x, plane.y, held, y, weights, reach, address);
  }
}
