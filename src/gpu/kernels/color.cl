// Colour spaces. RGB is display-encoded, from 0 to 1.

VLTR_INLINE float lum(float3 rgb) { return dot(rgb, kIMP_Y_YCbCr_factor); }

// The curves that treat each channel alike, for one colour and for one channel of a run.
#define VLTR_DEFINE_CURVES(T)                                                                                   \
  VLTR_OVERLOAD T srgb2rgb_transform(T c, float gamma) {                                                        \
    return c <= 0.04045f ? c / 12.92f : powf((c + 0.055f) / 1.055f, gamma);                                     \
  }                                                                                                             \
  VLTR_OVERLOAD T rgb2srgb_transform(T c, float gamma) {                                                        \
    return c <= 0.0031308f ? 12.92f * c : 1.055f * powf(c, 1.0f / gamma) - 0.055f;                              \
  }                                                                                                             \
  VLTR_OVERLOAD T IMPsrgb2rgb(T c) { return srgb2rgb_transform(c, kIMP_RGB2SRGB_Gamma); }                       \
  VLTR_OVERLOAD T IMPrgb2srgb(T c) { return rgb2srgb_transform(c, kIMP_RGB2SRGB_Gamma); }                       \
  VLTR_OVERLOAD T rec709_gamma22_to_rec709_linear(T c) {                                                        \
    return c < 0.081f ? c / 4.5f : powf((c + 0.099f) / 1.099f, 1.0f / 0.45f);                                   \
  }                                                                                                             \
  VLTR_OVERLOAD T rec709_linear_to_rec709_gamma22(T c) {                                                        \
    return c < 0.018f ? 4.5f * c : 1.099f * powf(c, 0.45f) - 0.099f;                                            \
  }                                                                                                             \
  VLTR_OVERLOAD T lab_curve(T t) { return t > 0.008856f ? powf(t, 1.0f / 3.0f) : 7.787f * t + 16.0f / 116.0f; } \
  VLTR_OVERLOAD T inverse_lab_curve(T f) { return f * f * f > 0.008856f ? f * f * f : (f - 16.0f / 116.0f) / 7.787f; }

VLTR_DEFINE_CURVES(float3)
VLTR_DEFINE_CURVES(floatN)

VLTR_INLINE float3 rec2020_gamma22_to_rec2020_linear(float3 c) {
  return c < 0.0813f ? c / 4.5f : powf((c + 0.0993f) / 1.0993f, 1.0f / 0.45f);
}

VLTR_INLINE float3 rec2020_linear_to_rec2020_gamma22(float3 c) {
  return c < 0.0181f ? 4.5f * c : 1.0993f * powf(c, 0.45f) - 0.0993f;
}

/// White has Y = 100.
VLTR_INLINE float3 linear_rgb_to_XYZ(float3 c) {
  return c.x * (float3)(41.24f, 21.26f, 1.93f) + c.y * (float3)(35.76f, 71.52f, 11.92f) +
         c.z * (float3)(18.05f, 7.22f, 95.05f);
}

VLTR_INLINE float3 XYZ_to_linear_rgb(float3 xyz) {
  const float3 c = xyz / 100.0f;
  return c.x * (float3)(3.2406f, -0.9689f, 0.0557f) + c.y * (float3)(-1.5372f, 1.8758f, -0.2040f) +
         c.z * (float3)(-0.4986f, 0.0415f, 1.0570f);
}

VLTR_INLINE float3 IMPrgb_2_XYZ(float3 rgb) { return linear_rgb_to_XYZ(IMPsrgb2rgb(rgb)); }
VLTR_INLINE float3 IMPXYZ_2_rgb(float3 xyz) { return saturate(IMPrgb2srgb(XYZ_to_linear_rgb(xyz))); }

#define kIMP_Cielab_white ((float3)(kIMP_Cielab_X, kIMP_Cielab_Y, kIMP_Cielab_Z))

VLTR_INLINE float3 IMPXYZ_2_Lab(float3 xyz) {
  const float3 f = lab_curve(xyz / kIMP_Cielab_white);
  return (float3)(116.0f * f.y - 16.0f, 500.0f * (f.x - f.y), 200.0f * (f.y - f.z));
}

VLTR_INLINE float3 IMPLab_2_XYZ(float3 lab) {
  const float3 f = (lab.x + 16.0f) / 116.0f + (float3)(lab.y / 500.0f, 0.0f, -lab.z / 200.0f);
  return kIMP_Cielab_white * inverse_lab_curve(f);
}

VLTR_INLINE float3 IMPrgb2lab(float3 rgb) { return IMPXYZ_2_Lab(IMPrgb_2_XYZ(rgb)); }
VLTR_INLINE float3 IMPlab2rgb(float3 lab) { return IMPXYZ_2_rgb(IMPLab_2_XYZ(lab)); }

/// The hue is in degrees, above 0 and up to 360.
VLTR_INLINE float3 IMPLab_2_Lch(float3 lab) {
  const float hue = degrees(atan2(lab.z, lab.y));
  return (float3)(lab.x, length(lab.yz), hue > 0.0f ? hue : hue + 360.0f);
}

VLTR_INLINE float3 IMPLch_2_Lab(float3 lch) {
  return (float3)(lch.x, lch.y * cos(radians(lch.z)), lch.y * sin(radians(lch.z)));
}

VLTR_INLINE float3 IMPrgb2lch(float3 rgb) { return IMPLab_2_Lch(IMPrgb2lab(rgb)); }
VLTR_INLINE float3 IMPlch2rgb(float3 lch) { return IMPlab2rgb(IMPLch_2_Lab(lch)); }

/// Hue, saturation and value each run from 0 to 1.
VLTR_INLINE float3 IMPrgb2hsv(float3 c) {
  const float4 p = c.y >= c.z ? (float4)(c.y, c.z, 0.0f, -1.0f / 3.0f) : (float4)(c.z, c.y, -1.0f, 2.0f / 3.0f);
  const float4 q = c.x >= p.x ? (float4)(c.x, p.y, p.z, p.x) : (float4)(p.x, p.y, p.w, c.x);
  const float chroma = q.x - min(q.w, q.y);
  const float tiny = 1.0e-10f;
  return (float3)(fabs(q.z + (q.w - q.y) / (6.0f * chroma + tiny)), chroma / (q.x + tiny), q.x);
}

VLTR_INLINE float3 IMPhsv2rgb(float3 hsv) {
  const float3 p = fabs(fracf(hsv.x + (float3)(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f);
  return hsv.z * lerp((float3)1.0f, saturate(p - 1.0f), hsv.y);
}

VLTR_INLINE float3 IMPrgb2yuv_n(float3 c) {
  return c.x * (float3)(0.299f, -0.14713f, 0.615f) + c.y * (float3)(0.587f, -0.28886f, -0.51499f) +
         c.z * (float3)(0.114f, 0.436f, -0.10001f);
}

VLTR_INLINE float3 IMPyuv_n2rgb(float3 yuv) {
  return yuv.x + yuv.y * (float3)(0.0f, -0.39465f, 2.03211f) + yuv.z * (float3)(1.13983f, -0.58060f, 0.0f);
}

// Video levels. Unlike the conversions above, these two take and give RGB from 0 to 255.
#define VLTR_VIDEO_BLACK ((float3)(16.0f, 128.0f, 128.0f))

VLTR_INLINE float3 IMPrgb2yuv(float3 c) {
  return VLTR_VIDEO_BLACK + c.x * (float3)(0.257f, -0.148f, 0.439f) + c.y * (float3)(0.504f, -0.291f, -0.368f) +
         c.z * (float3)(0.098f, 0.439f, -0.071f);
}

VLTR_INLINE float3 IMPyuv2rgb(float3 yuv) {
  const float3 c = yuv - VLTR_VIDEO_BLACK;
  return 1.164f * c.x + c.y * (float3)(0.0f, -0.392f, 2.017f) + c.z * (float3)(1.596f, -0.813f, 0.0f);
}
