// The direction of a floor change: up to the floor above, down to the floor below, or none.
#pragma once

#include <cstdint>

enum class TransitionDirection : int32_t {
    Up = 0,
    Down = 1,
    None = 2,
    MaxTransitionDirections = 3,
};
