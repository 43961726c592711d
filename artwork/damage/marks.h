#pragma once

#include "artwork/damage/tile.h"
#include "artwork/drawing/noise.h"

namespace artwork {

/// An irregular speck with its crumbs, or a short kinked fibre.
void draw_dust(Tile& tile, Random& random);

/// A curling strand that tapers to its tip.
void draw_hair(Tile& tile, Random& random);

/// Broken lines down the tile, coloured by the layers of the emulsion that they cut through.
void draw_scratch(Tile& tile, Random& random);

}  // namespace artwork
