#pragma once

#include <utility>

namespace velantor {

/// Makes the object behind a static reference that holds GPU objects. By the time static objects are destroyed, the
/// driver may be gone, and releasing anything then would crash the process and lose its exit code.
template <class T, class... Arguments>
T& never_destroyed(Arguments&&... arguments) {
  return *new T(std::forward<Arguments>(arguments)...);
}

}  // namespace velantor
