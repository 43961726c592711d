#include "gpu/lut/stream_input.h"

#include <algorithm>

namespace velantor::processor {
namespace {

std::ptrdiff_t find(const std::vector<StreamSpace>& spaces, std::string StreamSpace::*field, const std::string& value) {
  const auto space = std::ranges::find(spaces, value, field);
  return space == spaces.end() ? -1 : space - spaces.begin();
}

}  // namespace

const StreamSpace& StreamInput::get_space(std::size_t index) const {
  return index < spaces_.size() ? spaces_[index] : default_space_;
}

std::ptrdiff_t StreamInput::find_space_by_id(const std::string& id) const {
  return find(spaces_, &StreamSpace::id, id);
}

std::ptrdiff_t StreamInput::find_space_by_name(const std::string& name) const {
  return find(spaces_, &StreamSpace::name, name);
}

bool StreamInput::add_space(const StreamSpace& space) {
  if (find_space_by_id(space.id) >= 0) return false;
  spaces_.push_back(space);
  return true;
}

}  // namespace velantor::processor
