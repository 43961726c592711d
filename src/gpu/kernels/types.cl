// The opening of the program: what every other file builds on.

#pragma OPENCL EXTENSION cl_khr_3d_image_writes : enable

/// Marks every function that is not an entry point. A CPU driver vectorises only what is inlined.
#define VLTR_INLINE static inline __attribute__((always_inline))
#define VLTR_OVERLOAD VLTR_INLINE __attribute__((overloadable))

// The host defines VLTR_RUN for its device. The types that end in N have that many lanes; see run.cl.
#if VLTR_RUN == 16
#define VLTR_LANES(name) name##16
#else
#define VLTR_RUN 1
#define VLTR_LANES(name) name
#endif
typedef VLTR_LANES(float) floatN;
typedef VLTR_LANES(int) intN;
typedef VLTR_LANES(uint) uintN;
#define convert_floatN VLTR_LANES(convert_float)
#define convert_intN VLTR_LANES(convert_int)
#define as_floatN VLTR_LANES(as_float)
#define as_uintN VLTR_LANES(as_uint)

// These three mirror base/stream_space.h.

typedef enum { VLTR_Forward = 0, VLTR_Inverse = 1, VLTR_None = 2 } VLTR_TransformDirection;

typedef struct {
  uint enabled;
  float base, lin_side_break, lin_side_coeff, lin_side_offset, lin_side_slope, gamma_side_break;
} VLTR_GammaParameters;

typedef struct {
  uint enabled;
  float base, log_side_slope, log_side_offset, lin_side_slope, lin_side_offset;
  float lin_side_break, log_side_break, linear_slope, linear_offset, log2_base;
} VLTR_LogParameters;

/// Three rows.
typedef struct {
  float3 v[3];
} float3x3;

#define kIMP_Y_YUV_factor ((float3)(0.2125f, 0.7154f, 0.0721f))
#define kIMP_Y_YCbCr_factor ((float3)(0.299f, 0.587f, 0.114f))
#define kIMP_Y_mean_factor ((float3)(0.3333f, 0.3333f, 0.3333f))
#define kIMP_RGB2SRGB_Gamma 2.4f
#define kIMP_Cielab_X 95.047f
#define kIMP_Cielab_Y 100.0f
#define kIMP_Cielab_Z 108.883f
#define kIMP_Std_Gamma 2.2f
#define kIMP_COLOR_TEMP 5000.0f
#define kIMP_COLOR_TINT 0.0f

// The hues, in degrees, at which a range of colours begins, is full, stops being full, and ends.
#define kIMP_Reds ((float4)(315.0f, 345.0f, 15.0f, 45.0f))
#define kIMP_Yellows ((float4)(15.0f, 45.0f, 75.0f, 105.0f))
#define kIMP_Greens ((float4)(75.0f, 105.0f, 135.0f, 165.0f))
#define kIMP_Cyans ((float4)(135.0f, 165.0f, 195.0f, 225.0f))
#define kIMP_Blues ((float4)(195.0f, 225.0f, 255.0f, 285.0f))
#define kIMP_Magentas ((float4)(255.0f, 285.0f, 315.0f, 345.0f))
