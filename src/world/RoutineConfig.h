// Which daily schedule a map uses; indexes the routine manager's schedules.
#pragma once

#include "engine/core/FieldCodec.h"

enum class RoutineConfig {
    MinSecVulmo = 0,
    MedSecTarnel = 1,
    MedSecDorva = 2,
    MaxSecOxmo = 3,
    CampBrinot = 4,
    Vastrel = 5,
    Quillmoore = 6,
    CampKezu = 7,
    Tutorial = 8,
    Yoven = 9,
    Wrenmoor = 10,
    Noela = 11,
    MaxRoutines = 12,
};
ENGINE_ENUM_NAMES(RoutineConfig, MinSecVulmo, MedSecTarnel, MedSecDorva, MaxSecOxmo, CampBrinot, Vastrel,
                  Quillmoore, CampKezu, Tutorial, Yoven, Wrenmoor, Noela, MaxRoutines)
