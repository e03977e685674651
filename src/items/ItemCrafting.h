// Crafting: the recipe record (an item made from two or three others).
#pragma once

#include <optional>
#include <string>

class ItemCrafting {
public:
    // Item names; any of them may be absent (null).
    struct ItemCombo {
        std::optional<std::string> finalItem;
        std::optional<std::string> itemIn1;
        std::optional<std::string> itemIn2;
        std::optional<std::string> itemIn3;
        bool shownByDefault = false;
    };
};
