#pragma once

#include <algorithm>
#include <cstddef>

namespace velantor {

/// The name of an OpenCL entry point, as a template argument.
template <std::size_t Size>
struct EntryPoint {
  consteval EntryPoint(const char (&text)[Size]) { std::copy_n(text, Size, name); }
  char name[Size];
};

}  // namespace velantor
