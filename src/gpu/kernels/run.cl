// Runs of pixels of a row.
//
// A CPU driver does not vectorise across work items that touch images, so a long formula for one pixel leaves the
// processor waiting for each step. A kernel with such a formula gives each work item a run of `VLTR_RUN` pixels
// instead, one in each lane of a `floatN`. A GPU spreads work items over its lanes by itself: there a run is one pixel.

typedef struct {
  floatN r, g, b, a;
} VLTR_Run;

#define VLTR_FOR_RUN(i) _Pragma("unroll") for (int i = 0; i < VLTR_RUN; ++i)

/// The first pixel of the work item's run.
VLTR_INLINE Texel2d make_run_texel(int2 size) {
  return (Texel2d){(int2)(get_global_id(0) * VLTR_RUN, get_global_id(1)), size};
}

#if VLTR_RUN == 1
#define VLTR_LANE_NUMBERS 0

VLTR_INLINE VLTR_Run make_run(const float4 p[VLTR_RUN]) { return (VLTR_Run){p->x, p->y, p->z, p->w}; }
#else
#define VLTR_LANE_NUMBERS (int16)(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)

VLTR_INLINE VLTR_Run make_run(const float4 p[VLTR_RUN]) {
  const float16 a = (float16)(p[0], p[1], p[2], p[3]), b = (float16)(p[4], p[5], p[6], p[7]);
  const float16 c = (float16)(p[8], p[9], p[10], p[11]), d = (float16)(p[12], p[13], p[14], p[15]);
  const float16 red_blue[] = {(float16)(a.even, b.even), (float16)(c.even, d.even)};
  const float16 green_alpha[] = {(float16)(a.odd, b.odd), (float16)(c.odd, d.odd)};
  return (VLTR_Run){(float16)(red_blue[0].even, red_blue[1].even), (float16)(green_alpha[0].even, green_alpha[1].even),
                    (float16)(red_blue[0].odd, red_blue[1].odd), (float16)(green_alpha[0].odd, green_alpha[1].odd)};
}
#endif

/// The columns of a run. Those of the last run may lie beyond the image.
VLTR_INLINE intN run_columns(Texel2d first) { return first.gid.x + VLTR_LANE_NUMBERS; }

VLTR_OVERLOAD int lane_of(intN lanes, int i) { return ((__private const int*)&lanes)[i]; }
VLTR_OVERLOAD float lane_of(floatN lanes, int i) { return ((__private const float*)&lanes)[i]; }

VLTR_INLINE float4 run_pixel(VLTR_Run run, int i) {
  return (float4)(lane_of(run.r, i), lane_of(run.g, i), lane_of(run.b, i), lane_of(run.a, i));
}

VLTR_INLINE VLTR_Run read_run(__read_only image2d_t image, intN columns, int row) {
  float4 pixels[VLTR_RUN];
  VLTR_FOR_RUN(i) pixels[i] = read_image(image, (int2)(lane_of(columns, i), row));
  return make_run(pixels);
}

VLTR_INLINE void write_run(__write_only image2d_t image, VLTR_Run run, Texel2d first) {
  VLTR_FOR_RUN(i) {
    if (first.gid.x + i < first.size.x) write_image(image, run_pixel(run, i), first.gid + (int2)(i, 0));
  }
}

VLTR_INLINE floatN run_luma(VLTR_Run run, float3 weights) {
  return run.r * weights.x + run.g * weights.y + run.b * weights.z;
}

// What follows works on red, green and blue, and keeps the alpha of the first run.

/// The run with `F` of each channel.
#define VLTR_MAP(F, run) ((VLTR_Run){F((run).r), F((run).g), F((run).b), (run).a})

VLTR_INLINE VLTR_Run run_saturate(VLTR_Run run) { return VLTR_MAP(saturate, run); }

VLTR_INLINE VLTR_Run run_add(VLTR_Run base, VLTR_Run other) {
  return (VLTR_Run){base.r + other.r, base.g + other.g, base.b + other.b, base.a};
}

VLTR_INLINE VLTR_Run run_mix(VLTR_Run from, VLTR_Run to, floatN t) {
  return (VLTR_Run){mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), from.a};
}

/// The linear map that turns pure red, green and blue into the three given colours.
VLTR_INLINE VLTR_Run run_transform(VLTR_Run run, float3 red, float3 green, float3 blue) {
  return (VLTR_Run){run_luma(run, (float3)(red.x, green.x, blue.x)), run_luma(run, (float3)(red.y, green.y, blue.y)),
                    run_luma(run, (float3)(red.z, green.z, blue.z)), run.a};
}

/// The run through `F`, a linear function of one colour.
#define VLTR_MAP_LINEAR(F, run) \
  run_transform(run, F((float3)(1.0f, 0.0f, 0.0f)), F((float3)(0.0f, 1.0f, 0.0f)), F((float3)(0.0f, 0.0f, 1.0f)))
