// Telling shadows, midtones and highlights apart.

/// A bell over the tones: 1 at `center`, with the standard deviation `width`.
VLTR_INLINE float get_split_opacity(float luma, float center, float width) {
  const float distance = (luma - center) / width;
  return exp2f(-0.5f * M_LOG2E_F * distance * distance);
}
