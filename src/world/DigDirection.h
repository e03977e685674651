// The kind of a dig: up, down from the main floor into the underground, along the underground, or a
// plain change of a tile's health.
#pragma once

#include <cstdint>

enum class DigDirection : int32_t {
    Up = 0,
    // From the main prison floor down into the underground.
    Down = 1,
    // Tunnelling on the underground floor.
    Floor = 2,
    MaxDigDirections = 3,
    // A plain change of a tile's health.
    NoDirectionJustDigIt = 4,
};
