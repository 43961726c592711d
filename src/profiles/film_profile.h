#pragma once

#include <array>
#include <memory>
#include <vector>

#include "profiles/profile_file.h"

namespace velantor {

class CLut;

/// The LUTs of a film or a print as 3D textures. Every queue of the device context may read them.
class FilmProfile {
 public:
  /// Throws when the device cannot take them.
  FilmProfile(const void* command_queue, const std::vector<SquareLut>& luts);

  /// Under, normal and over exposure are 0, 1 and 2. Null when the profile has fewer LUTs.
  const std::shared_ptr<CLut>& get_clut(std::size_t index) const { return cluts_.at(index); }

 private:
  std::array<std::shared_ptr<CLut>, ProfileFile::max_lut_count> cluts_;
};

/// The LUT of a camera as a 3D texture.
class CameraProfile {
 public:
  CameraProfile(const void* command_queue, const std::vector<SquareLut>& luts) : profile_(command_queue, luts) {}

  const std::shared_ptr<CLut>& get_clut() const { return profile_.get_clut(0); }

 private:
  FilmProfile profile_;
};

}  // namespace velantor
