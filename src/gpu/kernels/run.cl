// Runs of eight pixels of a row.
//
// A CPU driver does not vectorise across work items that touch images, so a long formula for one pixel leaves the
// processor waiting for each step. A kernel with such a formula gives each work item a run instead, with one pixel in
// each lane of a float8. The host launches one work item for every `VLTR_RUN` columns.

typedef struct {
  float8 r, g, b, a;
} VLTR_Run;

#define VLTR_FOR_RUN(i) _Pragma("unroll") for (int i = 0; i < VLTR_RUN; ++i)

/// The first pixel of the work item's run.
VLTR_INLINE Texel2d make_run_texel(int2 size) {
  return (Texel2d){(int2)(get_global_id(0) * VLTR_RUN, get_global_id(1)), size};
}

/// The columns of a run. Those of the last run may lie beyond the image.
VLTR_INLINE int8 run_columns(Texel2d first) { return first.gid.x + (int8)(0, 1, 2, 3, 4, 5, 6, 7); }

VLTR_INLINE int lane_of(int8 lanes, int i) { return ((const int*)&lanes)[i]; }

VLTR_INLINE VLTR_Run make_run(const float4 pixels[VLTR_RUN]) {
  const float16 low = (float16)(pixels[0], pixels[1], pixels[2], pixels[3]);
  const float16 high = (float16)(pixels[4], pixels[5], pixels[6], pixels[7]);
  return (VLTR_Run){(float8)(low.s048c, high.s048c), (float8)(low.s159d, high.s159d), (float8)(low.s26ae, high.s26ae),
                    (float8)(low.s37bf, high.s37bf)};
}

VLTR_INLINE float4 run_pixel(VLTR_Run run, int i) {
  return (float4)(((const float*)&run.r)[i], ((const float*)&run.g)[i], ((const float*)&run.b)[i],
                  ((const float*)&run.a)[i]);
}

VLTR_INLINE VLTR_Run read_run(__read_only image2d_t image, int8 columns, int row) {
  float4 pixels[VLTR_RUN];
  VLTR_FOR_RUN(i) pixels[i] = read_image(image, (int2)(lane_of(columns, i), row));
  return make_run(pixels);
}

VLTR_INLINE void write_run(__write_only image2d_t image, VLTR_Run run, Texel2d first) {
  VLTR_FOR_RUN(i) {
    if (first.gid.x + i < first.size.x) write_image(image, run_pixel(run, i), first.gid + (int2)(i, 0));
  }
}

VLTR_INLINE float8 run_luma(VLTR_Run run, float3 weights) {
  return run.r * weights.x + run.g * weights.y + run.b * weights.z;
}

/// Alpha is that of `base`.
VLTR_INLINE VLTR_Run run_add(VLTR_Run base, VLTR_Run other) {
  return (VLTR_Run){base.r + other.r, base.g + other.g, base.b + other.b, base.a};
}
