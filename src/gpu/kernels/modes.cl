// The enumerations that host and kernels share. gpu/modes.h compiles this file as C++.

typedef enum { VLTR_ADDRESS_CLAMP = 0, VLTR_ADDRESS_BORDER = 1, VLTR_ADDRESS_WRAP = 2 } VLTR_EdgeMode;

typedef enum {
  VLTR_Normal = 0,
  VLTR_Luminosity = 1,
  VLTR_Color = 2,
  VLTR_Mix = 3,
  VLTR_Overlay = 4,
  VLTR_Min = 5,
  VLTR_Max = 6,
  VLTR_Add = 7,
  VLTR_Subtract = 8,
} VLTR_BlendingMode;

typedef enum {
  VLTR_Bilinear = 0,
  VLTR_Bicubic = 1,
  VLTR_Smooth_Bicubic = 2,
  VLTR_BoxAverage = 3,
} VLTR_InterpolationMode;

typedef enum { VLTR_log_linear = 0, VLTR_pow_linear = 1 } VLTR_TransformType;

typedef enum {
  VELANTOR_LUMA_TYPE_YCbCr = 0,
  VELANTOR_LUMA_TYPE_YUV = 1,
  VELANTOR_LUMA_TYPE_Mean = 2,
} VELANTOR_LumaType_t;

/// The values that one work item of a blur makes.
enum { VLTR_BLUR_BATCH = 8 };
