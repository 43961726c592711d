// Telling shadows, midtones and highlights apart.

/// A bell over the tones: 1 at `center`, with the standard deviation `width`.
VLTR_INLINE floatN get_split_opacity(floatN luma, float center, float width) {
  const floatN distance = (luma - center) / width;
  return exp2f(-0.5f * M_LOG2E_F * distance * distance);
}
