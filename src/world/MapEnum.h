// The built-in maps by id; hints and item spawn lists name maps by these values.
#pragma once

#include "engine/core/FieldCodec.h"

// Built-in maps carry these values as MapData::MapID at list indices 0 to 6.
enum class MapEnum {
    INVALID = -1,
    Vulmo = 0,
    Brinot = 1,
    Dorva = 2,
    Tarnel = 3,
    Kezu = 4,
    Oxmo = 5,
    Tutorial = 6,
    NumMaps = 7,
};
ENGINE_ENUM_NAMES(MapEnum, INVALID, Vulmo, Brinot, Dorva, Tarnel, Kezu, Oxmo, Tutorial, NumMaps)
