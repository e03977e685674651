// Fuzz target: the recipe table reader; every recipe it keeps is a well-formed row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "items/ItemCrafting.h"

// Reads the input as a recipe table and aborts when a kept recipe lacks its result or one of its
// first two ingredients, has a line number out of order, or forms no valid combination.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const ItemCrafting::RecipeTable table = ItemCrafting::ReadRecipeTable(text, "Recipes.csv");
    if (table.combos.size() != table.lines.size()) std::abort();
    int lastLine = 1;
    for (size_t i = 0; i < table.combos.size(); ++i) {
        const ItemCrafting::ItemCombo& c = table.combos[i];
        if (table.lines[i] <= lastLine) std::abort();
        lastLine = table.lines[i];
        if (c.finalItem.value_or("").empty() || c.itemIn1.value_or("").empty() ||
            c.itemIn2.value_or("").empty())
            std::abort();
        // The check above makes both dereferences valid; the third ingredient may be absent and
        // becomes an empty string.
        const ItemCrafting::CraftCombo set(*c.itemIn1, *c.itemIn2, c.itemIn3.value_or(""));
        if (!set.IsValid2() && !set.IsValid3()) std::abort();
        if (set.GetIDString().empty()) std::abort();
    }
    return 0;
}
