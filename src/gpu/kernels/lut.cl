// Looking colours up in a cube.

/// A cube as a buffer, which a CPU reads ten times faster than it samples an image: the edge length in the first
/// element, then the entries with red fastest. The host binds a `CLut` to it.
typedef __global const float4* restrict Lut3d;

/// The trilinear value that `linear_normalized_sampler` would give: the unit cube spans the outer edges of the texels
/// rather than their centres, and is mirrored outside. Saved looks depend on both.
VLTR_INLINE float4 read_lut(Lut3d lut, float3 rgb) {
  const float size = lut[0].x;
  const float3 position = clamp(mirrorf(rgb) * size - 0.5f, 0.0f, size - 1.0f);
  const int edge = (int)size;
  const int3 last = edge - 1;
  const int3 low = clamp(convert_int3(position), (int3)0, last);
  const float3 t = position - convert_float3(low);
  const int3 stride = (int3)(1, edge, edge * edge);
  const int3 next = (min(low + 1, last) - low) * stride;

  Lut3d near = lut + 1 + low.x + low.y * stride.y + low.z * stride.z;
  Lut3d far = near + next.z;
  return lerp(lerp(lerp(near[0], near[next.x], t.x), lerp(near[next.y], near[next.y + next.x], t.x), t.y),
              lerp(lerp(far[0], far[next.x], t.x), lerp(far[next.y], far[next.y + next.x], t.x), t.y), t.z);
}

/// `read_lut` of each saturated pixel of a run, whose alpha stays. The cube has at least two entries a side.
VLTR_INLINE VLTR_Run read_lut_run(Lut3d lut, VLTR_Run run) {
  const float size = lut[0].x;
  const int edge = (int)size;
#define POSITION(value) clamp((value)*size - 0.5f, 0.0f, size - 1.0f)
#define CELL(position) clamp(convert_intN(position), (intN)0, (intN)(edge - 2))
  const VLTR_Run position = VLTR_MAP(POSITION, run);
  const intN x = CELL(position.r), y = CELL(position.g), z = CELL(position.b);
  const intN corner = 1 + x + edge * (y + edge * z);
  const floatN tx = position.r - convert_floatN(x), ty = position.g - convert_floatN(y);
  const floatN tz = position.b - convert_floatN(z);

  // Neighbours along red lie side by side, and are read and mixed together.
#define PAIR(entry) (float8)((entry)[0], (entry)[1])
  float4 pixels[VLTR_RUN];
  VLTR_FOR_RUN(i) {
    Lut3d near = lut + lane_of(corner, i);
    Lut3d far = near + edge * edge;
    const float8 pair = mix(mix(PAIR(near), PAIR(near + edge), lane_of(ty, i)),
                            mix(PAIR(far), PAIR(far + edge), lane_of(ty, i)), lane_of(tz, i));
    pixels[i] = lerp(pair.lo, pair.hi, lane_of(tx, i));
  }
#undef PAIR
#undef CELL
#undef POSITION
  VLTR_Run result = make_run(pixels);
  result.a = run.a;
  return result;
}
