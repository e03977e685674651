// A map's stat level for its non-player characters.
#pragma once

#include "engine/core/FieldCodec.h"

enum class CharStatsEnum { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4 };
ENGINE_ENUM_NAMES(CharStatsEnum, Lowest, Low, Medium, High, Highest)
