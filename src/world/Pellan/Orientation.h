// How a map lays out its tiles: the orientation attribute of a tiled map.
#pragma once

namespace Pellan {

// Read from the map's "orientation" attribute in any case. Tiled's "hexagonal" is not supported.
enum class Orientation { Orthogonal = 0, Isometric = 1, Staggered = 2 };

const char* ToString(Orientation orientation);

}  // namespace Pellan
