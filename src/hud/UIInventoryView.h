// A panel showing one inventory as item cells: the window of a desk or of a character's pockets,
// and the base of the player's item bar and the other inventory panels.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "input_ui/BasePanel.h"

class Character;
class ItemInventory;
class UIInventoryItem;

// List index i of m_inventoryItems shows inventory slot i: the listed cells (those without
// bIgnoreByUIController) must be exactly the inventory's slots in name order; a view whose cells do
// not match logs an error naming it and shows the slots it has. A cell of the view is "selected"
// in two senses: the view's own selection (m_iCurrentSelection) and the UI toolkit's selected
// object, which is the button inside a cell (so its parent is the cell).
//
// While showing, the view follows the toolkit's selection (ToolkitSelectionChanged) and redraws its
// cells whenever the container changed (ContainerCallback, at most once a frame). It pauses game
// time and game input while on the stack.
class UIInventoryView : public BasePanel {
public:
    static constexpr int c_WeaponSlotID = -2;
    static constexpr int c_OutfitSlotID = -3;
    static constexpr int c_InvalidSlotID = -1;

    enum class SelectedItem { Outfit = 0, Weapon = 1, none = 2, count = 3 };

    // --- scene data
    bool bVisibleAtStart = false;
    bool bAlwaysVisible = false;
    // Taking from a cell takes every item of the view.
    bool bTakeEmpties = false;
    bool bCloseReturnsItems = false;
    engine::Ref<UIInventoryItem> WeaponSlot;
    engine::Ref<UIInventoryItem> OutfitSlot;
    engine::AudioClip* open = nullptr;
    engine::AudioClip* close = nullptr;
    engine::AudioClip* use = nullptr;
    engine::AudioClip* added = nullptr;
    bool bEvenlySpaceCels = false;
    float fSpacing = 100.0f;
    int columns = 4;
    bool IsPlayersInventory = false;

    // --- state
    std::vector<engine::Ref<UIInventoryItem>> m_inventoryItems;
    int m_iCurrentSelection = c_InvalidSlotID;
    engine::Ref<ItemInventory> m_item_inventory;
    // None for plain containers.
    engine::Ref<Character> m_character;
    SelectedItem m_selectedItemType = SelectedItem::none;

    // Binds the view to the inventory (its object becomes the target, the character on it the
    // viewed character) and pushes it, unless it is stacked already. Nothing for no inventory.
    void OpenInventoryUI(ItemInventory* inventory);
    ItemInventory* GetItemInventory() const { return m_item_inventory.Get(); }
    Character* GetCharacter() const { return m_character.Get(); }
    int GetCurrentSelection() const { return m_iCurrentSelection; }
    // Null outside 0 .. count-1.
    UIInventoryItem* GetInventorySlotByIndex(int index) const;
    // -2 the weapon cell, -3 the outfit cell, else the list index; -1 when not the view's.
    int GetIndexByInventorySlot(const UIInventoryItem* obj) const;
    // The first listed cell's object that is not empty; null when the inventory is empty.
    engine::GameObject* GetFirstTakenSlot() const;
    // The object of the cell at the first empty inventory slot; null when the inventory is full.
    engine::GameObject* GetFirstFreeSlot() const;
    // The toolkit's selected object sits in the outfit cell, the weapon cell or a listed cell.
    bool CheckUICameraSelected() const;
    void SetInventoryItemToSelectedNumber(int n);
    // Selecting the selected cell again deselects it; an empty cell can be selected.
    virtual void SetSelected(int value);
    // The listed cell whose object is o, else none.
    void SetSelected(engine::GameObject* o);
    void RefreshInventorySlot(int slot);
    void ResetInventorySlot(UIInventoryItem* cell);
    void RefreshEquippedItems();
    void HideAllInventoryNames();
    void RemoveAllItems(bool destroyItems);
    void PutSelectedItemIntoPlayersInventory();
    void PutAllItemsIntoPlayersInventory();
    // Gives every item to the player at the free slot closest to his selection; an item his
    // inventory refuses stays in the viewed container.
    virtual void ReturnAllItems();
    bool MoveItem(UIInventoryItem* from, UIInventoryView* toView, UIInventoryItem* to);
    // Redraws the cells from the inventory (the container observer's work).
    virtual void ContainerCallback();
    virtual void ToolkitSelectionChanged();
    engine::Routine StartContainerUpdate();
    // Every listed cell and the worn cells redrawn at once (after an item move).
    void Refresh();

    // --- panel
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnPickup() override;
    void OnCancel() override;
    void OnSelect() override;
    void OnUse() override;
    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    static void DescribeFields(engine::FieldTable<UIInventoryView>& f);

    void OnDestroy() override;

protected:
    // Collects the cells below the view: each gets this view, the listed ones go into the list.
    void CollectCells();
    // Plays a clip on the view's own audio source, else through the UI camera.
    void PlayClip(engine::AudioClip* clip, float volume = 1.0f) const;
    void LayOutGrid();
    void LinkGridRows(int cells, int columns);
    void TakeFromSelection();
    void StopObserving();

private:
    void ListenToSelection(bool listen);
    // The selected object lies inside this view but in none of its cells (its background, a button).
    bool IsOwnControl(const engine::GameObject* selected) const;
    int m_ObserverKey = 0;
    engine::Ref<ItemInventory> m_ObservedInventory;
    engine::EventKey m_SelectionKey = 0;
    bool m_bReportedMismatch = false;
    bool m_bSettingToolkitSelection = false;
};
