#pragma once

#include <algorithm>
#include <functional>

namespace velantor {

/// The first element whose `key` equals `value`, or null.
template <class Range, class Value, class Key = std::identity>
auto* find_by(Range& range, const Value& value, Key key = {}) {
  const auto found = std::ranges::find(range, value, key);
  return found == range.end() ? nullptr : &*found;
}

/// The position of the first element whose `key` equals `value`, or -1.
template <class Range, class Value, class Key = std::identity>
int index_of(const Range& range, const Value& value, Key key = {}) {
  const auto found = std::ranges::find(range, value, key);
  return found == range.end() ? -1 : static_cast<int>(found - range.begin());
}

}  // namespace velantor
