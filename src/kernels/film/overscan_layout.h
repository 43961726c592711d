#pragma once

#include "base/vector.h"
#include "gpu/texture.h"
#include "overscan/overscan_bundle_definition.h"

namespace velantor {

/// Where the film and the photograph lie in the output. Places in the output are in pixels from its centre, and the
/// centre of one frame of film lies there. The kernel's `VLTR_OverscanLayout` mirrors it.
struct OverscanLayout {
  math::float2 across;        ///< The direction in the output of the gate image's x axis.
  math::float2 along;         ///< And of its y axis.
  math::float2 frame_size;    ///< In pixels of the gate image.
  math::float2 photo_center;  ///< In the middle frame.
  math::float2 photo_step;    ///< From the photograph in one frame to that in the next.
  float film_zoom = 1;        ///< Output pixels to a pixel of the gate image.
  float photo_zoom = 1;       ///< Output pixels to a pixel of the photograph.
};

/// The layout for a photograph and an output that both have the size of `picture`.
OverscanLayout lay_out_overscan(const OverscanBundleDefinition& format, states::Overscan overscan,
                                const TextureDesc& picture);

}  // namespace velantor
