// How a dig changes a tile's health: by taking the value away, or by setting it.
#pragma once

#include <cstdint>

enum class AlterTileHealthEnum : int32_t {
    // Subtract the value from the health.
    ATH_Adjust = 0,
    // Set the health to the value.
    ATH_Set = 1,
};
