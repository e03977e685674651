// One payphone hint: a tip, or the recipe of a product, with its price and its map.
#pragma once

#include <cstdint>
#include <string>

#include "world/MapEnum.h"

// A plain record. Its key is its id and the text key of what it says.
class Hint {
public:
    int32_t m_iCost = 0;
    std::string m_str_key;
    bool m_bUnlocked = false;
    // The product whose recipe it reveals; empty for a plain tip.
    std::string m_recipe_given;
    // INVALID: the map is m_LevelIndexInt (an extra prison's id).
    MapEnum m_LevelIndex = MapEnum::INVALID;
    // Left out of the journal once unlocked.
    bool m_hide_in_journal = true;
    int32_t m_LevelIndexInt = -1;

    // The id of the map the hint belongs to.
    int GetMapID() const;
    const std::string& GetTextKey() const { return m_str_key; }
    int32_t GetCost() const { return m_iCost; }
    bool GetUnlocked() const { return m_bUnlocked; }
    void Unlock() { m_bUnlocked = true; }
    // Orders by key in the culture-aware order; < 0, 0 or > 0.
    static int Compare(const Hint& x, const Hint& y);
    // "KEY £COST Unlocked: True" (for the log).
    std::string ToString() const;
};
