typedef enum { VLTR_ContrastPrintModel = 100, VLTR_NormalPrintModel = 200 } VLTR_PrintExposureModel;

/// The curve a * v^b + c.
typedef struct {
  float a, b, c;
} VLTR_PrintExposureWeightsType;

// One row for each whole stop from -3 to 3. The full-range tables keep black; the others follow a print stock.
__constant VLTR_PrintExposureWeightsType VLTR_PrintExposureContrastWeights[7] = {
    {0.6838f, 3.058f, 0.02276f},  {0.8579f, 2.281f, 0.02686f},  {0.9322f, 1.593f, 0.02472f}, {0.9869f, 1.0f, 0.004725f},
    {1.027f, 0.6384f, -0.03297f}, {1.066f, 0.4477f, -0.07084f}, {1.22f, 0.2479f, -0.2258f}};
__constant VLTR_PrintExposureWeightsType VLTR_PrintExposureNormalWeights[7] = {
    {0.9647f, 2.609f, 0.02078f},    {0.9676f, 2.007f, 0.01665f}, {0.9751f, 1.532f, 0.01114f}, {1.0f, 1.0f, 0.0f},
    {0.9958f, 0.7448f, -0.002207f}, {1.024f, 0.485f, -0.03509f}, {1.169f, 0.2702f, -0.174f}};
__constant VLTR_PrintExposureWeightsType VLTR_PrintExposureContrastFullRangeWeights[7] = {
    {0.6503f, 2.619f, 0.0f}, {0.8853f, 2.148f, 0.0f}, {0.9461f, 1.489f, 0.0f}, {1.0f, 1.0f, 0.0f},
    {0.999f, 0.6845f, 0.0f}, {1.004f, 0.5129f, 0.0f}, {1.012f, 0.3574f, 0.0f}};
__constant VLTR_PrintExposureWeightsType VLTR_PrintExposureNormalFullRangeWeights[7] = {
    {0.9832f, 2.505f, 0.0f},  {0.9814f, 1.934f, 0.0f},  {0.9838f, 1.489f, 0.0f}, {1.0f, 1.0f, 0.0f},
    {0.9939f, 0.7486f, 0.0f}, {0.9923f, 0.5206f, 0.0f}, {1.008f, 0.365f, 0.0f}};

/// How much of the range a print stock loses, and its black.
__constant float2 VLTR_PrintExposureProofWeights = (float2)(0.11403f, 0.0516f);

VLTR_INLINE float3 print_exposure_at(float3 v, int stop, int model, uint print_film_emulation) {
  const int row = clamp(stop + 3, 0, 6);
  const VLTR_PrintExposureWeightsType curve =
      model == VLTR_ContrastPrintModel
          ? (print_film_emulation ? VLTR_PrintExposureContrastWeights : VLTR_PrintExposureContrastFullRangeWeights)[row]
          : (print_film_emulation ? VLTR_PrintExposureNormalWeights : VLTR_PrintExposureNormalFullRangeWeights)[row];
  return curve.a * powf(v, curve.b) + curve.c;
}

VLTR_INLINE float3 print_exposure(float3 v, float exposure, int model, uint print_film_emulation) {
  const int stop = (int)exposure;
  const float3 exposed = lerp(print_exposure_at(v, stop, model, print_film_emulation),
                              print_exposure_at(v, exposure >= 0.0f ? stop + 1 : stop - 1, model, print_film_emulation),
                              fabs(exposure - stop));
  const float2 proof = VLTR_PrintExposureProofWeights;
  return print_film_emulation ? exposed * (1.0f - proof.x) + proof.y : exposed;
}

/// `v` lies in 0..1.
VLTR_INLINE float3 print_contrast(float3 v, float contrast, float density) {
  if (contrast < 0.0f) {
    const float3 flat = (powf(v, 1.0f / density) - contrast) / (1.0f - 2.0f * contrast);
    return saturate(lerp(v, flat, -contrast));
  }
  const float3 steep = (v - 0.5f) * (2.0f * contrast + 1.0f) + 0.5f;
  const float3 headroom = steep < 0.5f ? v : 1.0f - v;
  return saturate(mix(v, steep, powf(headroom, 1.0f / density)));
}

VLTR_INLINE float3 print_color_density(float3 rgb, float color_density) {
  const float brightest = max(rgb.x, max(rgb.y, rgb.z));
  return saturate(lerp(rgb, (float3)brightest, (lum(rgb) - brightest) * color_density));
}

__kernel void kernel_film_print_lut(__write_only image3d_t destination, float effective_exposure,
                                    uint print_film_emulation, float effective_contrast, float print_density,
                                    float color_density, int model) {
  const Texel3d tex = get_texel3d(destination);
  if (!get_texel_boundary(tex)) return;

  const float3 exposed = print_exposure(get_texel_coords(tex), effective_exposure, model, print_film_emulation);
  const float3 contrasted = print_contrast(saturate(exposed), effective_contrast, print_density);
  write_image(destination, (float4)(print_color_density(contrasted, color_density), 1.0f), tex.gid);
}

__kernel void kernel_film_print(__read_only image2d_t source, __write_only image2d_t destination, Lut3d print_lut,
                                float opacity) {
  const Texel2d first = make_run_texel(get_image_dim(destination));
  if (!get_texel_boundary(first)) return;

  const VLTR_Run in = sampled_run(source, first);
  write_run(destination, run_mix(in, read_lut_run(print_lut, in), opacity), first);
}
