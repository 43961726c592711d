#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "base/stream_space.h"
#include "gpu/lut/clut_input.h"

namespace velantor {

/// The transform LUTs of stream spaces, uploaded once for each context. Any thread may use it.
class cube_lut_cache {
 public:
  /// A cube of one black entry for a direction in which the space has no LUT; empty when the upload fails.
  std::shared_ptr<CLutCubeInput> get(const void* command_queue, const StreamSpace& space,
                                     VLTR_TransformDirection direction);

 private:
  /// The context, the entries and the edge. The entries live as long as the process, so their address names them.
  using Key = std::tuple<const void*, const float*, std::uint32_t>;

  std::mutex mutex_;
  std::map<Key, std::shared_ptr<CLutCubeInput>> cubes_;
};

/// The LUT of the space in that direction, or a disabled one.
VLTR_LutParameters transform_lut_of(const StreamSpace& space, VLTR_TransformDirection direction);

}  // namespace velantor
