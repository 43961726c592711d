// The grain field covers the emulated negative, and each pixel takes the mean of 3 x 3 of its texels.

/// Mirrors `GrainField::Axis`.
typedef struct {
  int texels, stored;
  float step;
  uint sparse;
} VLTR_GrainAxis;

/// The field is stored in fixed point, with this for 1.
#define VLTR_GRAIN_UNIT 4096.0f

/// The middle one of the three texels that a pixel reads.
VLTR_INLINE intN grain_center(VLTR_GrainAxis axis, intN pixel) {
  return convert_intN(convert_floatN(pixel) * axis.step);
}

/// The texel of the field that is stored at an index.
VLTR_INLINE floatN grain_texel(VLTR_GrainAxis axis, intN index) {
  if (!axis.sparse) return convert_floatN(index);
  return convert_floatN(clamp(grain_center(axis, index / 3) + index % 3 - 1, (intN)0, (intN)(axis.texels - 1)));
}

/// Where the texel is stored that a pixel reads at an offset of -1, 0 or 1.
VLTR_INLINE intN grain_index(VLTR_GrainAxis axis, intN pixel, int offset) {
  return clamp((axis.sparse ? 3 * pixel + 1 : grain_center(axis, pixel)) + offset, (intN)0, (intN)(axis.stored - 1));
}

VLTR_INLINE VLTR_Run field_noise(VLTR_Points red, VLTR_Points green, VLTR_Points blue, floatN luma, float timer,
                                 float unit, float color) {
  const floatN by_tone = mix(pnoise3D(red, 0.0f, timer, unit), pnoise3D(red, 1.0f, 0.5f * timer, unit), luma);
  return grain_color(by_tone, pnoise3D(green, 1.0f, timer, unit), pnoise3D(blue, 2.0f, timer, unit), color);
}

/// Works out the stored rows from `first_row` on that `field` has room for, `rows` of them. `color` is 0 for grain
/// without colour.
__kernel void kernel_film_grain_generator(__read_only image2d_t source, __global short4* field, VLTR_GrainAxis across,
                                          VLTR_GrainAxis down, int first_row, int rows, uint is_clustered,
                                          float cluster_size, float scale, float color, float rotation, float timer) {
  const Texel2d first = make_run_texel((int2)(across.stored, rows));
  if (!get_texel_boundary(first)) return;

  const float2 size = (float2)(across.texels, down.texels);
  const floatN x = grain_texel(across, run_columns(first)), y = grain_texel(down, first.gid.y + first_row);

  // The luma only weighs two noises against each other, for which the nearest pixel is as good as a filtered one.
  const float2 to_source = convert_float2(get_image_dim(source) - 1) / max(size - 1.0f, 1.0f);
  const VLTR_Run picture = read_run(source, convert_intN(x * to_source.x + 0.5f), lane_of(y, 0) * to_source.y + 0.5f);

  const VLTR_Points position = {x / (size.x * scale), y / (size.y * scale)};
  const floatN luma = run_luma(picture, kIMP_Y_YUV_factor);
  const float unit = 1.0f / 256.0f / cluster_size;
#define LATTICE(angle) coord_rot(position, (angle)*rotation, size.x / size.y, size / cluster_size)
  VLTR_Run grain;
  if (is_clustered) {
    // With one lattice for all channels, the compiler sees how much their noises have in common.
    const VLTR_Points lattice = LATTICE(snoise(timer, position.x, timer, position.y, timer));
    grain = field_noise(lattice, lattice, lattice, luma, timer, unit, color);
  } else {
    const float3 angles = VLTR_GRAIN_ANGLES * scale;
    grain = field_noise(LATTICE(angles.x), LATTICE(angles.y), LATTICE(angles.z), luma, timer, unit, color);
  }
#undef LATTICE

  __global short4* row = field + first.gid.y * across.stored;
  VLTR_FOR_RUN(i) {
    const float4 fixed = clamp(run_pixel(grain, i) * VLTR_GRAIN_UNIT, (float)SHRT_MIN, (float)SHRT_MAX);
    if (first.gid.x + i < across.stored) row[first.gid.x + i] = convert_short4(fixed);
  }
}

/// Lays grain over `rows` rows of the picture from `first_row` on. `field` holds the stored rows from `field_row` on.
__kernel void kernel_film_grain_resampler(__read_only image2d_t source, __write_only image2d_t destination,
                                          __global const short4* field, VLTR_GrainAxis across, VLTR_GrainAxis down,
                                          int first_row, int rows, int field_row, float3 strength, uint has_mask,
                                          __read_only image2d_t overscan_mask) {
  Texel2d first = make_run_texel(get_image_dim(destination));
  if (first.gid.y >= rows) return;
  first.gid.y += first_row;
  if (!get_texel_boundary(first)) return;

  const intN columns = run_columns(first);
  int4 sums[VLTR_RUN] = {0};
  for (int dy = -1; dy <= 1; ++dy) {
    const int stored_row = lane_of(grain_index(down, first.gid.y, dy), 0);
    __global const short4* row = field + (stored_row - field_row) * across.stored;
    for (int dx = -1; dx <= 1; ++dx) {
      const intN indices = grain_index(across, columns, dx);
      VLTR_FOR_RUN(i) sums[i] += convert_int4(row[lane_of(indices, i)]);
    }
  }

  float4 grain[VLTR_RUN];
  VLTR_FOR_RUN(i) grain[i] = convert_float4(sums[i]) / (9.0f * VLTR_GRAIN_UNIT);
  if (has_mask) {
    for (int i = 0; i < VLTR_RUN; ++i) {
      const float3 gate = gate_color(overscan_mask, (Texel2d){first.gid + (int2)(i, 0), first.size});
      grain[i] *= (float4)(gate, dot(gate, kIMP_Y_YUV_factor));
    }
  }
  write_run(destination, apply_grain(read_run(source, columns, first.gid.y), make_run(grain), strength), first);
}
