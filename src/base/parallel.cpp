/*
 * Splits the rows of a picture among threads, with the caller's own thread taking the first band.
 */
#include "base/parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace velantor {

void for_row_bands(std::size_t width, std::size_t height, const std::function<void(std::size_t, std::size_t)>& work) {
  constexpr std::size_t least_pixels_per_thread = 1 << 17;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // A picture of 1000 x 1000 pixels gives 1000000 / 131072 = 7 bands, or 4 on four cores.
  const std::size_t bands = std::clamp<std::size_t>(width * height / least_pixels_per_thread, 1, cores);

  std::vector<std::jthread> threads;
  for (std::size_t band = 1; band < bands; ++band) {
    // Multiplying before dividing leaves no gap: 10 rows in 3 bands split at 3 and 6, and the last
    // band ends at 10.
    threads.emplace_back(std::cref(work), height * band / bands, height * (band + 1) / bands);
  }
  // The `jthread`s join when the vector is destroyed, after this call, so `work` outlives the
  // references to it.
  work(0, height / bands);
}

}  // namespace velantor
