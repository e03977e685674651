// How often inmates fight each other or pick fights with the player on a map.
#pragma once

#include "engine/core/FieldCodec.h"

enum class FightFrequency { Low = 0, Medium = 1, High = 2 };
ENGINE_ENUM_NAMES(FightFrequency, Low, Medium, High)
