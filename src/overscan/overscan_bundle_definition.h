#pragma once

#include <string>
#include <vector>

#include "base/vector.h"
#include "overscan/embedded_image_table.h"
#include "state/overscan.h"
#include "state/patch_state.h"

namespace velantor {

struct TextureDesc;

/// One gate shape or one perforation strip, with its `id` and, as its `name`, its caption.
struct GateDefinition : states::PatchState {
  const EmbeddedImageTable* images = nullptr;  ///< The variants, all of one size.
  bool left = true;                            ///< A strip runs along this edge of the film.
  bool right = true;
  float shape_parameter = 0;
};

/// One film format. Its geometry is in pixels of its gate images, with y growing downwards.
struct OverscanBundleDefinition {
  struct Window {
    math::float2 top_left, bottom_left, bottom_right, top_right;
  };

  std::string id;
  std::string caption;
  std::vector<int> kinds;
  float aspect_ratio = 0;
  math::float2 frame_size;
  Window window;
  std::vector<GateDefinition> gates;
  GateDefinition negative_perforation;
  GateDefinition positive_perforation;
  float exposure_offset = 0;  ///< In stops.

  const std::vector<int>& get_kinds() const { return kinds; }

  /// Throws `std::runtime_error` when the format has no such shape.
  const GateDefinition& find_gate(const std::string& shape_id) const;

  /// As fractions of `frame_size`.
  math::float2 window_center() const;
  math::float2 window_size() const;

  /// The zoom at which the window covers `target`, once `source` has been fitted to the width of `target`. It allows
  /// for a window that lies off the centre.
  float cover_zoom(const TextureDesc& target, const TextureDesc& source) const;
  /// From 1 to the cover zoom, as `overscan.scale` rises.
  float scale_zoom(const states::Overscan& overscan, const TextureDesc& target, const TextureDesc& source) const;
  /// From the smaller of the cover zoom and its inverse to 1, as `overscan.lens_zoom` rises.
  float lens_zoom_factor(const states::Overscan& overscan, const TextureDesc& target, const TextureDesc& source) const;
  /// `source` fitted to the height of `target`, or else to its width and enlarged by the scale zoom.
  TextureDesc fitted_descriptor(const states::Overscan& overscan, const TextureDesc& target, const TextureDesc& source,
                                bool keep_height) const;
};

}  // namespace velantor
