// The five starting-opinion bands of a map's characters.
#pragma once

#include "engine/core/FieldCodec.h"

enum class Opinion { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4 };
ENGINE_ENUM_NAMES(Opinion, Lowest, Low, Medium, High, Highest)
