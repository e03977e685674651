// The routine places the player can be in (the player's eLocation), apart so the routine can name them.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

// Location triggers write it, routine checks read it.
enum class PlayerLocation : int32_t {
    NowhereSpecial = 0,
    PlayerCell = 1,
    OtherCell = 2,
    MealHall = 3,
    Gym = 4,
    Rollcall = 5,
    Shower = 6,
    Job = 7,
    Library = 8,
    Solitary = 9,
    Infirmary = 10,
    OutOfBounds = 11,
};
ENGINE_ENUM_NAMES(PlayerLocation, NowhereSpecial, PlayerCell, OtherCell, MealHall, Gym, Rollcall, Shower, Job,
                  Library, Solitary, Infirmary, OutOfBounds)
