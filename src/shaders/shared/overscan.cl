// The photograph as the frames of a strip of film.

/// Mirrors `OverscanLayout`.
typedef struct {
  float2 across, along, frame_size, photo_center, photo_step;
  float film_zoom, photo_zoom;
} VLTR_OverscanLayout;

/// `uv` runs from 0 to 1 over the layer.
VLTR_INLINE float4 gate_layer_color(__global const uchar4* texels, int2 size, float2 uv) {
  const VLTR_Tap tap = make_tap(uv * convert_float2(size) - 0.5f - VLTR_READER_SHIFT);
  const int2 a = clamp(tap.texel, (int2)0, size - 1), b = clamp(tap.texel + 1, (int2)0, size - 1);
  __global const uchar4* upper = texels + a.y * size.x;
  __global const uchar4* lower = texels + b.y * size.x;
  return lerp(lerp(convert_float4(upper[a.x]), convert_float4(upper[b.x]), tap.fraction.x),
              lerp(convert_float4(lower[a.x]), convert_float4(lower[b.x]), tap.fraction.x), tap.fraction.y) /
         255.0f;
}

/// Lays a strip over `film`, at `inwards` pixels of the gate image from the strip's edge of the film.
VLTR_INLINE float4 with_strip(float4 film, __global const uchar4* texels, int2 size, float width, float inwards,
                              float v) {
  if (inwards < 0.0f || inwards >= width) return film;
  const float4 strip = gate_layer_color(texels, size, (float2)(inwards / width, v));
  return strip + film * (1.0f - strip.w);
}

/// The photograph at `offset` output pixels from its centre, and opaque black around it.
VLTR_INLINE float4 framed_photo(__read_only image2d_t photo, float2 offset, float zoom) {
  const float2 half_size = 0.5f * convert_float2(get_image_dim(photo));
  const float2 inside = saturate(half_size * zoom - fabs(offset) + 0.5f);
  if (inside.x * inside.y == 0.0f) return VLTR_OPAQUE_BLACK;

  // One bilinear read serves a pixel of up to one and a half texels.
  const float footprint = 1.0f / zoom;
  const int taps = min((int)(footprint / 1.5f) + 1, 4);
  const float spacing = footprint / taps;
  const float2 first = offset * footprint + half_size - 0.5f - VLTR_READER_SHIFT - 0.5f * (footprint - spacing);
  float4 sum = 0.0f;
  for (int y = 0; y < taps; ++y) {
    for (int x = 0; x < taps; ++x) sum += tex2D_bilinear(photo, first + spacing * (float2)(x, y));
  }
  return lerp(sum / (taps * taps), VLTR_OPAQUE_BLACK, 1.0f - inside.x * inside.y);
}

/// The place in the gate image of the output pixel `p`, in pixels from the output's centre: x from 0 to 1 across the
/// film, and y counting the frames.
VLTR_INLINE float2 film_place(float2 p, VLTR_OverscanLayout layout) {
  return (float2)(dot(p, layout.across), dot(p, layout.along)) / (layout.film_zoom * layout.frame_size) + 0.5f;
}

/// The film with its gate and strips, as colours multiplied by its opacity and lit by `gain`, and the gate mask.
__kernel void kernel_overscan_film(__write_only image2d_t film, __write_only image2d_t mask, VLTR_OverscanLayout layout,
                                   float gain, __global const uchar4* gate, int2 gate_size, __global const uchar4* left,
                                   int2 left_size, float left_width, __global const uchar4* right, int2 right_size,
                                   float right_width) {
  const Texel2d tex = get_texel2d(film);
  if (!get_texel_boundary(tex)) return;

  const float2 uv = film_place(convert_float2(tex.gid) + 0.5f - 0.5f * convert_float2(tex.size), layout);
  const float v = uv.y - floorf(uv.y), x = uv.x * layout.frame_size.x;
  float4 color = gate_layer_color(gate, gate_size, (float2)(uv.x, v));
  color = with_strip(color, left, left_size, left_width, x, v);
  color = with_strip(color, right, right_size, right_width, layout.frame_size.x - x, v);
  write_image(film, (float4)(color.xyz * gain, color.w), tex.gid);
  write_image(mask, (float4)((float3)saturate(1.0f - color.w), 1.0f), tex.gid);
}

/// Lays the photograph under the film, which `destination` holds as `kernel_overscan_film` and the vignette leave it.
__kernel void kernel_overscan(__read_only image2d_t photo, __write_only image2d_t destination,
                              __read_only image2d_t film, VLTR_OverscanLayout layout) {
  const Texel2d tex = get_texel2d(destination);
  if (!get_texel_boundary(tex)) return;

  const float4 shaded = read_image(film, tex.gid);
  float4 color = (float4)(min(shaded.xyz, shaded.w), shaded.w);
  const float openness = saturate(1.0f - shaded.w);
  if (openness > 0.0f) {
    const float2 p = convert_float2(tex.gid) + 0.5f - 0.5f * convert_float2(tex.size);
    const float frame = floorf(film_place(p, layout).y);
    color += openness * framed_photo(photo, p - layout.photo_center - frame * layout.photo_step, layout.photo_zoom);
  }
  write_image(destination, color, tex.gid);
}
