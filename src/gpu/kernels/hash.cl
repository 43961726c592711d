// Repeatable pseudo-random numbers, one for each lane.

/// One round of Jenkins' one-at-a-time hash.
VLTR_INLINE uint8 hash(uint8 x) {
  x += x << 10;
  x ^= x >> 6;
  x += x << 3;
  x ^= x >> 11;
  return x + (x << 15);
}

/// The low 23 bits as a fraction in [0, 1).
VLTR_INLINE float8 float_construct(uint8 bits) {
  const uint ieeeMantissa = 0x007FFFFF, ieeeOne = 0x3F800000;
  return as_float8((bits & ieeeMantissa) | ieeeOne) - 1.0f;
}

VLTR_INLINE float8 random(float8 x, float8 y, float8 z, float8 w) {
  return float_construct(hash(as_uint8(x) ^ hash(as_uint8(y)) ^ hash(as_uint8(z)) ^ hash(as_uint8(w))));
}
