#pragma once

#include "gpu/lut/clut.h"
#include "kernels/profile/profile_kernel.h"

namespace velantor {

/// Applies the LUT of the camera that took the photograph.
class CameraProfileKernel final : public ProfileKernel<CameraProfile, "kernel_velantor_camera_profile"> {
 public:
  using ProfileKernel::ProfileKernel;

  void setup(CommandEncoder& encoder) override { encoder.set_from(2, *profile()->get_clut()); }

 private:
  const states::CLutFile& file() const override { return state().input.camera.profile; }
  bool is_complete(const CameraProfile& profile) const override { return profile.get_clut() != nullptr; }
};

}  // namespace velantor
