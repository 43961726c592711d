// Repeatable pseudo-random numbers.

/// One round of Jenkins' one-at-a-time hash.
VLTR_OVERLOAD uint hash(uint x) {
  x += x << 10;
  x ^= x >> 6;
  x += x << 3;
  x ^= x >> 11;
  return x + (x << 15);
}
VLTR_OVERLOAD uint hash(uint2 v) { return hash(v.x ^ hash(v.y)); }
VLTR_OVERLOAD uint hash(uint3 v) { return hash(v.x ^ hash(v.y) ^ hash(v.z)); }
VLTR_OVERLOAD uint hash(uint4 v) { return hash(v.x ^ hash(v.y) ^ hash(v.z) ^ hash(v.w)); }

/// The low 23 bits as a fraction in [0, 1).
VLTR_INLINE float float_construct(uint bits) {
  const uint ieeeMantissa = 0x007FFFFF, ieeeOne = 0x3F800000;
  return as_float((bits & ieeeMantissa) | ieeeOne) - 1.0f;
}

VLTR_OVERLOAD float random(float x) { return float_construct(hash(as_uint(x))); }
VLTR_OVERLOAD float random(float2 v) { return float_construct(hash(as_uint2(v))); }
VLTR_OVERLOAD float random(float3 v) { return float_construct(hash(as_uint3(v))); }
VLTR_OVERLOAD float random(float4 v) { return float_construct(hash(as_uint4(v))); }
