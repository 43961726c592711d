// The noise of both kinds of grain, and how it is laid over a picture. Each lane is one texel of a run.

/// A point in each lane.
typedef struct {
  floatN x, y;
} VLTR_Points;

/// Values from -1 to 2 that are exactly -1 for two arguments in seven. As an angle it leaves those texels on one
/// coherent lattice and scatters the others, which is what clusters the grain.
VLTR_INLINE floatN snoise(float timer, floatN x, floatN y, floatN z, floatN w) {
  const floatN r = random(x, y, z, w);
  const floatN step = (timer - r) * timer;
  const floatN q = random(r + step * x, r + step * y, r + step * z, r + step * w);
  return floorf(3.5f * q) * q - 1.0f;
}

/// The sine, good to 1e-6. The built-in one takes longer than all the rest of the noise.
VLTR_INLINE floatN grain_sine(floatN angle) {
  const floatN t = fabs(fracf(angle * (0.5f * M_1_PI_F) - 0.25f) - 0.5f) - 0.25f, t2 = t * t;
  return t * (6.2831853f + t2 * (-41.341675f + t2 * (81.602231f + t2 * (-76.574959f + t2 * 39.710703f))));
}

/// Turns points of the unit square about its centre, in a space of square pixels, and stretches it to `cells`.
VLTR_INLINE VLTR_Points coord_rot(VLTR_Points p, floatN angle, float aspect, float2 cells) {
  const floatN sine = grain_sine(angle), cosine = grain_sine(angle + M_PI_2_F);
  const floatN x = (p.x - 0.5f) * aspect, y = p.y - 0.5f;
  return (VLTR_Points){((x * cosine - y * sine) / aspect + 0.5f) * cells.x, (y * cosine + x * sine + 0.5f) * cells.y};
}

/// A large number without any pattern in its fraction.
VLTR_INLINE floatN rnm(floatN x, floatN y, floatN timer) {
  return grain_sine((x + timer) * 12.9898f + (y + timer) * 78.233f) * 43758.5453f;
}

VLTR_INLINE floatN signed_fraction(floatN n) { return fracf(n) * 2.0f - 1.0f; }

VLTR_INLINE floatN fade(floatN t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }

/// What the random slope at a corner of the lattice gives at (x, y) from that corner.
VLTR_INLINE floatN corner_noise(floatN key_x, floatN key_y, float key_z, floatN timer, floatN x, floatN y) {
  const floatN n = rnm(signed_fraction(1.3647f * rnm(key_x, key_y, timer)), key_z, timer);
  return (signed_fraction(n) * 4.0f - 1.0f) * x + (signed_fraction(1.2154f * n) * 4.0f - 1.0f) * y;
}

/// Gradient noise. `layer` is a whole number, so of the eight corners of a cell only the four in it have weight.
VLTR_INLINE floatN pnoise3D(VLTR_Points p, float layer, floatN timer, float unit) {
  const floatN x = fracf(p.x), y = fracf(p.y);
  const floatN left = unit * floorf(p.x) + 0.5f * unit, top = unit * floorf(p.y) + 0.5f * unit;
  const float z = unit * layer + 0.5f * unit;
  const floatN upper =
      mix(corner_noise(left, top, z, timer, x, y), corner_noise(left + unit, top, z, timer, x - 1.0f, y), fade(x));
  const floatN lower = mix(corner_noise(left, top + unit, z, timer, x, y - 1.0f),
                           corner_noise(left + unit, top + unit, z, timer, x - 1.0f, y - 1.0f), fade(x));
  return mix(upper, lower, fade(y));
}

/// The angles of the lattices of red, green and blue, where they are not clustered.
#define VLTR_GRAIN_ANGLES ((float3)(1.425f, 3.892f, 5.835f))

/// Green and blue depart from the noise of red towards their own by `color`. Mid grey is no grain.
VLTR_INLINE VLTR_Run grain_color(floatN red, floatN green, floatN blue, float color) {
  return (VLTR_Run){red + 0.5f, lerp(red, green, color) + 0.5f, lerp(red, blue, color) + 0.5f, (floatN)1.0f};
}

VLTR_INLINE floatN blendOverlay(floatN base, floatN grain) {
  return saturate(base <= 0.5f ? 2.0f * base * grain : 1.0f - 2.0f * (1.0f - base) * (1.0f - grain));
}

VLTR_INLINE floatN get_grain_opacity(floatN luma, float center) { return get_split_opacity(luma, center, 0.2f); }

typedef struct {
  floatN shadows, midtones, highlights, overall;
} VLTR_GrainOpacity;

VLTR_INLINE floatN grain_channel(floatN value, floatN grain, VLTR_GrainOpacity opacity) {
  floatN v = mix(value, blendOverlay(powf(value, 0.8f), grain), opacity.shadows);
  v = mix(v, blendOverlay(v, grain), opacity.midtones);
  v = mix(v, blendOverlay(v - 0.2f, grain), opacity.highlights);
  return saturate(mix(value, v, opacity.overall));
}

/// `strength` is for the shadows, the midtones and the highlights; the alpha of the grain weighs the last.
/// The result is a half-transparent layer over the picture, so half of it shows on an opaque pixel, and all of it on
/// one without alpha.
VLTR_INLINE VLTR_Run apply_grain(VLTR_Run in, VLTR_Run grain, float3 strength) {
  const floatN luma = run_luma(in, kIMP_Y_YUV_factor);
  const floatN alpha = 0.5f + 0.5f * max(in.a, 0.0f);
  const VLTR_GrainOpacity opacity = {2.0f * strength.x * get_grain_opacity(luma, 0.0f),
                                     strength.y * get_grain_opacity(luma, 0.5f),
                                     2.0f * strength.z * get_grain_opacity(luma, 1.0f) * grain.a, 0.5f / alpha};
  return (VLTR_Run){grain_channel(in.r, grain.r, opacity), grain_channel(in.g, grain.g, opacity),
                    grain_channel(in.b, grain.b, opacity), saturate(alpha)};
}
