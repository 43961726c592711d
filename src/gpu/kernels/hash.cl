// Repeatable pseudo-random numbers, one for each lane.

/// One round of Jenkins' one-at-a-time hash.
VLTR_INLINE uintN hash(uintN x) {
  x += x << 10;
  x ^= x >> 6;
  x += x << 3;
  x ^= x >> 11;
  return x + (x << 15);
}

/// The low 23 bits as a fraction in [0, 1).
VLTR_INLINE floatN float_construct(uintN bits) {
  const uint ieeeMantissa = 0x007FFFFF, ieeeOne = 0x3F800000;
  return as_floatN((bits & ieeeMantissa) | ieeeOne) - 1.0f;
}

VLTR_INLINE floatN random(floatN x, floatN y, floatN z, floatN w) {
  return float_construct(hash(as_uintN(x) ^ hash(as_uintN(y)) ^ hash(as_uintN(z)) ^ hash(as_uintN(w))));
}
