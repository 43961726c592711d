// Each work group counts its pixels in local memory; a second pass adds the groups up.

#define VLTR_HISTOGRAM_BINS 256
/// The last counter of a channel takes the whites.
#define VLTR_HISTOGRAM_CHANNEL (VLTR_HISTOGRAM_BINS + 1)
#define VLTR_HISTOGRAM_COUNTERS (4 * VLTR_HISTOGRAM_CHANNEL)

/// Rounds up. Bin 0 takes all that is not above 0, which includes NaN.
VLTR_INLINE int histogram_bin(float value) {
  // The test is on the bits, since the compiler is allowed to assume that there is no NaN.
  if (as_uint(value) > as_uint(INFINITY)) return 0;
  const float scaled = min(value, 1.0f) * VLTR_HISTOGRAM_BINS;
  const int whole = (int)scaled;
  return whole + (scaled > whole);
}

VLTR_INLINE float3 luma_weights(int luma_type) {
  switch (luma_type) {
    case VELANTOR_LUMA_TYPE_YCbCr: return kIMP_Y_YCbCr_factor;
    case VELANTOR_LUMA_TYPE_YUV: return kIMP_Y_YUV_factor;
    case VELANTOR_LUMA_TYPE_Mean: return kIMP_Y_mean_factor;
    default: return 0.0f;
  }
}

__kernel void kernel_histogram_image(__read_only image2d_t image, int luma_type, __global uint* partial_histogram) {
  __local uint counters[VLTR_HISTOGRAM_COUNTERS];
  const int items = get_local_size(0) * get_local_size(1);
  const int item = get_local_id(1) * get_local_size(0) + get_local_id(0);
  for (int i = item; i < VLTR_HISTOGRAM_COUNTERS; i += items) counters[i] = 0;
  barrier(CLK_LOCAL_MEM_FENCE);

  const Texel2d tex = get_texel2d(image);
  if (get_texel_boundary(tex)) {
    const float3 rgb = read_image(image, tex.gid).xyz;
    atomic_inc(counters + histogram_bin(rgb.x));
    atomic_inc(counters + histogram_bin(rgb.y) + VLTR_HISTOGRAM_CHANNEL);
    atomic_inc(counters + histogram_bin(rgb.z) + 2 * VLTR_HISTOGRAM_CHANNEL);
    atomic_inc(counters + histogram_bin(dot(rgb, luma_weights(luma_type))) + 3 * VLTR_HISTOGRAM_CHANNEL);
  }
  barrier(CLK_LOCAL_MEM_FENCE);

  const int group = get_group_id(1) * get_num_groups(0) + get_group_id(0);
  __global uint* block = partial_histogram + group * VLTR_HISTOGRAM_COUNTERS;
  for (int i = item; i < VLTR_HISTOGRAM_COUNTERS; i += items) block[i] = counters[i];
}

/// One work item for each counter along x and each channel along y.
__kernel void kernel_sum_partial_histogram_image(__global const uint* partial_histogram, int num_groups,
                                                 __global uint* histogram) {
  const Texel2d tex = make_texel2d((int2)(VLTR_HISTOGRAM_CHANNEL, 4));
  if (!get_texel_boundary(tex)) return;
  const int counter = tex.gid.y * VLTR_HISTOGRAM_CHANNEL + tex.gid.x;
  uint sum = 0;
  for (int group = 0; group < num_groups; ++group) sum += partial_histogram[group * VLTR_HISTOGRAM_COUNTERS + counter];
  histogram[counter] = sum;
}
