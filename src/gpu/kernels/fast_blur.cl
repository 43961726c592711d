// One pass of the fast blur, along the rows or along the columns.
// A work item blurs the same position of `VLTR_BLUR_BATCH` neighbouring lines, which share all the addressing.

/// Takes each sample on both sides of the texel, as `tex2D_bilinear` would. One that falls outside is taken at the
/// texel itself.
__kernel void kernel_convolve2_line(__global const float4* input, __global float4* output, int2 size,
                                    __global const float* weights, __global const float* offsets, int samples,
                                    uint vertical) {
  const int position = vertical ? get_global_id(1) : get_global_id(0);
  const int first_line = (vertical ? get_global_id(0) : get_global_id(1)) * VLTR_BLUR_BATCH;
  const int length = vertical ? size.y : size.x, line_count = vertical ? size.x : size.y;
  const int stride = vertical ? size.x : 1, line_stride = vertical ? 1 : size.x;
  if (position >= length || first_line >= line_count) return;

  // The reader's shift also works across the lines, where it mixes in the line before, so one more line is summed.
  __global const float4* lines[VLTR_BLUR_BATCH + 1];
  float4 sums[VLTR_BLUR_BATCH + 1];
#pragma unroll
  for (int k = 0; k <= VLTR_BLUR_BATCH; ++k) {
    lines[k] = input + clamp(first_line + k - 1, 0, line_count - 1) * line_stride;
    sums[k] = 0.0f;
  }

  for (int i = 0; i < 2 * samples; ++i) {
    const float wanted = position + (i % 2 ? -offsets[i / 2] : offsets[i / 2]);
    const float at = (wanted < 0.0f || wanted > length - 1 ? position : wanted) + VLTR_READER_SHIFT;
    const int next = (int)(at + 1.0f);
    const float previous_weight = (next - at) * weights[i / 2], next_weight = weights[i / 2] - previous_weight;
    const int previous_index = max(next - 1, 0) * stride, next_index = min(next, length - 1) * stride;
#pragma unroll
    for (int k = 0; k <= VLTR_BLUR_BATCH; ++k) {
      sums[k] += previous_weight * lines[k][previous_index];
      sums[k] += next_weight * lines[k][next_index];
    }
  }

#pragma unroll
  for (int k = 0; k < VLTR_BLUR_BATCH; ++k) {
    if (first_line + k >= line_count) break;
    output[(first_line + k) * line_stride + position * stride] = lerp(sums[k + 1], sums[k], -VLTR_READER_SHIFT);
  }
}
