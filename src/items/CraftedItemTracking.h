// Recipes the player knows, with how often each was made.
#pragma once

#include <cstdint>

#include "items/ItemCrafting.h"

class CraftedItemTracking {
public:
    // A known recipe: the crafting record plus a count; all strings null and count 0 when new.
    struct ItemCombo : ItemCrafting::ItemCombo {
        int32_t count = 0;
    };
};
