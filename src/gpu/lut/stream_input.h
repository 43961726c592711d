#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/stream_space.h"

namespace velantor::processor {

/// The colour spaces that an input stream offers.
class StreamInput {
 public:
  virtual ~StreamInput() = default;

  /// The default space for an index outside the list.
  const StreamSpace& get_space(std::size_t index) const;
  /// -1 when no space has it.
  std::ptrdiff_t find_space_by_id(const std::string& id) const;
  std::ptrdiff_t find_space_by_name(const std::string& name) const;
  /// False when a listed space has the same id.
  bool add_space(const StreamSpace& space);

 private:
  StreamSpace default_space_;
  std::vector<StreamSpace> spaces_;
};

}  // namespace velantor::processor
