#pragma once

#include <cstddef>
#include <functional>

namespace velantor {

/// Calls `work(first, end)` for bands of rows that together cover a picture of that size, on all cores when the picture
/// is large enough to repay the threads, and returns when all are done. `work` must not throw.
void for_row_bands(std::size_t width, std::size_t height, const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace velantor
