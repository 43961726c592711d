/*
 * Keeps a list of spaces with unique ids, searched by id or name.
 */
#include "gpu/lut/stream_input.h"

#include "base/search.h"

namespace velantor::processor {

const StreamSpace& StreamInput::get_space(std::size_t index) const {
  // A -1 from a failed search converts to the largest index, so it also gives the default.
  return index < spaces_.size() ? spaces_[index] : default_space_;
}

std::ptrdiff_t StreamInput::find_space_by_id(const std::string& id) const {
  return index_of(spaces_, id, &StreamSpace::id);
}

std::ptrdiff_t StreamInput::find_space_by_name(const std::string& name) const {
  return index_of(spaces_, name, &StreamSpace::name);
}

bool StreamInput::add_space(const StreamSpace& space) {
  if (find_space_by_id(space.id) >= 0) return false;
  // May reallocate the list, which invalidates references that `get_space` returned earlier.
  spaces_.push_back(space);
  return true;
}

}  // namespace velantor::processor
