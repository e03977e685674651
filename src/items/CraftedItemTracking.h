// Recipes the player knows, with how often each was made or learnt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/BaseManager.h"
#include "framework/Saveable.h"
#include "items/ItemCrafting.h"

class SaveArchive;

// Kept in the profile store under "CraftedItems", across prisons and games: the recipes shown by
// default, crafted, read in a recipe letter or bought at the payphone, in the order they became
// known. The game save holds only a marker record: writing it first stores the list in the
// profile, reading it reloads the list from the profile at the next frame. Loads and writes wait
// (retried every frame) while the profile store is missing or busy.
class CraftedItemTracking : public BaseManager, public Saveable {
public:
    static constexpr const char* sCraftedItemsKey = "CraftedItems";
    static constexpr const char* kSaveID = "CraftedItemTracking";
    static constexpr const char* kMarker = "unused";

    // A known recipe: the crafting record plus a count; all strings null and count 0 when new.
    struct ItemCombo : ItemCrafting::ItemCombo {
        int32_t count = 0;

        ItemCombo() = default;
        explicit ItemCombo(const ItemCrafting::ItemCombo& recipe);
        ItemCombo(const std::string& product, const std::string& in1, const std::string& in2,
                  const std::string& in3);
        // The same product (equal texts) from the same ingredients in any order; an empty or
        // absent ingredient counts as none.
        bool SameRecipe(const ItemCombo& other) const;
    };

    // The live tracker, or null.
    static CraftedItemTracking* Instance() { return s_Instance; }

    // Counts the recipe once more when it is known, else adds it with count 1; a recipe new to
    // the list and not bought (fromHint false) also unlocks the payphone hint that reveals it.
    // The profile gets the list at the next Save.
    void AddCraftedItem(const std::string& product, const std::string& in1, const std::string& in2,
                        const std::string& in3, bool fromHint);
    const std::vector<ItemCombo>& GetCraftedItems() const { return m_crafted_item_combos; }
    // Hands the list to the profile store, or waits until the store is ready.
    void Save();
    // The list again from the defaults and the profile, or waits until the store is ready.
    void Load();
    // Adds every recipe of the player's recipe book that is shown by default.
    void AddItemsShownByDefault();
    // Keeps the first of each recipe, with the largest count among its copies.
    void DuplicateCheck();
    bool IsLoadPending() const { return m_bLoad; }
    bool IsSavePending() const { return m_bSave; }

    // Saveable: the marker.
    std::string GetSID() override { return kSaveID; }
    void DescribeRecord(SaveArchive& record) override;

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

    std::vector<ItemCombo> m_crafted_item_combos;

private:
    static inline CraftedItemTracking* s_Instance = nullptr;
    bool m_bLoad = false;
    bool m_bSave = false;
};
