// What a character is doing, as far as the regeneration of its stats goes.
#pragma once

#include "engine/core/FieldCodec.h"

// Written by the states and transfers that start an activity, and set back to None when it ends;
// the walk switches only between None and Standing.
enum class StatModifierEnum {
    None = 0,
    Exercising = 1,
    Reading = 2,
    Shower = 3,
    Sitting = 4,
    Eating = 5,
    Sleeping = 6,
    Standing = 7,
    MedicalSleeping = 8,
};
ENGINE_ENUM_NAMES(StatModifierEnum, None, Exercising, Reading, Shower, Sitting, Eating, Sleeping, Standing,
                  MedicalSleeping)
