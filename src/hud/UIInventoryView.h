// A HUD view of one inventory: its numbered slots and, for a character, the worn weapon and outfit.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Character;
class ItemInventory;
class UIInventoryItem;

// So far the binding and the slots; the panel that shows it comes with the inventory panels.
class UIInventoryView : public engine::Component {
public:
    static constexpr int c_WeaponSlotID = -2;
    static constexpr int c_OutfitSlotID = -3;

    engine::Ref<ItemInventory> m_ItemInventory;
    // The character whose inventory is shown; none for desks and other containers.
    engine::Ref<Character> m_Character;
    bool IsPlayersInventory = false;
    engine::Ref<UIInventoryItem> WeaponSlot;
    engine::Ref<UIInventoryItem> OutfitSlot;
    // The numbered slots, slot i showing the inventory's slot i.
    std::vector<engine::Ref<UIInventoryItem>> InventorySlots;

    ItemInventory* GetItemInventory() const { return m_ItemInventory.Get(); }
    Character* GetCharacter() const { return m_Character.Get(); }
    // -2 the weapon slot, -3 the outfit slot, else the index in InventorySlots; -1 when not ours.
    int GetIndexByInventorySlot(const UIInventoryItem* obj) const;
    // Shows the inventory's slots and the character's weapon and outfit again.
    void Refresh();
    // The UI selection's parent is one of the view's slots; false when nothing is selected.
    bool CheckUICameraSelected() const;
};
