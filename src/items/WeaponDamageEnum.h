// The damage grade of a weapon item.
#pragma once

#include "engine/core/FieldCodec.h"

enum class WeaponDamageEnum { None = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4, Extreme = 5 };
ENGINE_ENUM_NAMES(WeaponDamageEnum, None, Low, Medium, High, VeryHigh, Extreme)
