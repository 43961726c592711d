#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace velantor {

/// Works through `bands` in turn: `prepare` makes what a band needs from the source, and `use` writes the band with it.
/// Each band is prepared before the one before it is written, since the source may be the destination, and no more
/// than two bands are held at a time.
template <class Band, class Prepare, class Use>
void in_bands(const std::vector<Band>& bands, const Prepare& prepare, const Use& use) {
  auto next = prepare(bands.front());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const auto current = std::move(next);
    if (i + 1 < bands.size()) next = prepare(bands[i + 1]);
    use(bands[i], current);
  }
}

}  // namespace velantor
