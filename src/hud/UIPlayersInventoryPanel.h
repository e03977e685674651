// The player's item bar on the HUD, with the worn weapon and outfit slots.
#pragma once

#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

class UIInventoryItem;

// So far the two worn slots; the item bar's drawing and selection come with the inventory panels.
class UIPlayersInventoryPanel : public BasePanel {
public:
    engine::Ref<UIInventoryItem> WeaponSlot;
    engine::Ref<UIInventoryItem> OutfitSlot;

    // The equip sound of the worn slots.
    using BasePanel::PlayUISound;

    // Shows the player's held weapon, or an empty slot.
    void RefreshWeaponSlot();
    // Shows the player's worn outfit, or an empty slot.
    void RefreshOutfitSlot();
    // Selects the empty hand when an item slot is selected; nothing when the hand already is.
    void SelectFist();

    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return false; }
    bool PausesGameTime() override { return false; }
};
