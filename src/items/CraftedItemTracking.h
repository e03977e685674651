// Recipes the player knows, with how often each was made.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "items/ItemCrafting.h"

// Kept in the profile store under "CraftedItems", not in the game save. So far it holds the list
// and writes it; learning recipes comes with crafting.
class CraftedItemTracking : public engine::Component {
public:
    static constexpr const char* sCraftedItemsKey = "CraftedItems";

    // A known recipe: the crafting record plus a count; all strings null and count 0 when new.
    struct ItemCombo : ItemCrafting::ItemCombo {
        int32_t count = 0;
    };

    // The live tracker, or null.
    static CraftedItemTracking* Instance() { return s_Instance; }

    const std::vector<ItemCombo>& GetCraftedItems() const { return m_crafted_item_combos; }
    // Writes the list to the profile store; while the store is not ready the write waits and is
    // retried every frame.
    void Save();
    bool IsSavePending() const { return m_bSavePending; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<ItemCombo> m_crafted_item_combos;

private:
    static inline CraftedItemTracking* s_Instance = nullptr;
    bool m_bSavePending = false;
};
