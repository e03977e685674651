// The route by which the player leaves the prison, kept on the player and reported as a statistic.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

// The player's current route starts as Fence; escape-method triggers set it, and climbing out of
// the underground makes it Underground.
enum class EscapeMethod : int32_t {
    Fence = 0,
    WallBlock = 1,
    Roof = 2,
    Disguise = 3,
    Gate = 4,
    Underground = 5,
    Door = 6,
    ElectricFence = 7,
    MaxEscapeMethods = 8,
};

ENGINE_ENUM_NAMES(EscapeMethod, Fence, WallBlock, Roof, Disguise, Gate, Underground, Door, ElectricFence,
                  MaxEscapeMethods)
