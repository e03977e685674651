// The gym exercises; the workout buttons index their icon table by it.
#pragma once

#include "engine/core/FieldCodec.h"

enum class WorkoutEnum {
    Treadmill = 0,
    Jogging = 1,
    Skipping = 2,
    Weights = 3,
    LogLifting = 4,
    PunchBag = 5,
    SpeedBag = 6,
    ChinUpBar = 7,
    PushUps = 8,
};
ENGINE_ENUM_NAMES(WorkoutEnum, Treadmill, Jogging, Skipping, Weights, LogLifting, PunchBag, SpeedBag,
                  ChinUpBar, PushUps)
