// Which icon a floating stat pop-up shows.
#pragma once

#include "engine/core/FieldCodec.h"

// Gives each icon choice an explicit number and lists the same names again below, so a new entry
// must be added in both places.
enum class eStatIconDisplayCategory {
    None = 0,
    Energy = 1,
    Strength = 2,
    Speed = 3,
    OpinionIncrease = 4,
    OpinionDecrease = 5,
    Intellect = 6,
    IntellectDecrease = 7,
    Heat = 8,
    Health = 9
};
ENGINE_ENUM_NAMES(eStatIconDisplayCategory, None, Energy, Strength, Speed, OpinionIncrease, OpinionDecrease,
                  Intellect, IntellectDecrease, Heat, Health)
