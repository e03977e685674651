// The kinds of place a world position can be in (the location manager's classes of place).
#pragma once

#include <cstdint>

// The location manager answers these per floor: the underground floor is Underground, the main
// prison floor Indoors or Outdoors, vent and roof floors Vent and Roof; UNKNOWN for a floor the
// world does not have.
enum class LocationTypeEnum : int32_t {
    UNKNOWN = -1,
    Underground = 0,
    Outdoors = 1,
    Indoors = 2,
    Vent = 3,
    Roof = 4,
    NumTileTypes = 5,
};
