// A slot view over the item container on the same object, with a selected slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemContainer;
class UIInventoryItem;
class UIInventoryView;

// One slot per unit of the container's capacity at set-up (later capacity changes are not
// followed). Every change made here goes through the container first, so its listeners see it;
// changes made to the container directly reach the slots at UpdateInventory. After every
// operation each non-empty slot holds an item of the container, and no item is in two slots.
//
// Besides the numbered slots the HUD shows a character's worn weapon (slot -2) and outfit (-3);
// MoveItem moves items between any two HUD slots.
class ItemInventory : public engine::Component {
public:
    using InventorySelectionCallback = engine::Event<ItemInventory*>;

    // Raised when the selected slot changes or the item in it does; emptied at level start.
    static InventorySelectionCallback inventorySelectionChanged;
    static void ClearInvSelectionChangeCallback() { inventorySelectionChanged.Clear(); }

    int m_iCurrentSelection = 0;
    // Absent until set-up.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> m_Slots;
    engine::Ref<ItemContainer> m_item_container;
    // The number of slots; -1 until set up.
    int m_iMaxItems = -1;
    bool m_isPlayersInventory = false;

    // Once: binds the container on this object, makes the slots and marks the player's
    // inventory; then UpdateInventory.
    void SetUp();
    // Empties slots whose item left the container, then puts each container item no slot holds
    // into the first empty slot, in container order (an item without room stays out).
    void UpdateInventory();

    int GetCurrentIndex() const { return m_iCurrentSelection; }
    // Ignored outside 0 .. m_iMaxItems-1; else selects and raises the event, also when unchanged.
    void SetCurrentIndex(int value);
    engine::GameObject* GetSelectedItem() const;
    bool IsCurrentSelectionEmpty() const;
    std::string GetSelectedItemsName() const;

    // The adds put the item into the container first and touch a slot only once it accepted;
    // for the player each add is reported to the favours.
    // Only into an empty selected slot; raises the event.
    bool AddItemToCurrentSelection(engine::GameObject* item);
    // Into the first empty slot; no event.
    bool AddItem(engine::GameObject* item) { return AddItemToFirstAvailableSpot(item); }
    bool AddItemToFirstAvailableSpot(engine::GameObject* item);
    bool AddItemToSlot(engine::GameObject* item, int iSlotIndex);
    // The selected slot, else the nearest empty one (+k before -k); refused with a full container
    // or no free slot, and then the player is told the inventory is full.
    bool AddItemToClosestSelection(engine::GameObject* item);

    // The event is raised (for the selected slot) while the slot still shows the item.
    bool RemoveItem(engine::GameObject* item, bool destroyItem);
    // Not destroyed: the caller keeps its own reference. The event follows the emptied slot.
    bool RemoveSelectedItem();
    void RemoveAllItems(bool destroyItems);
    void RemoveAllContraband();

    engine::GameObject* GetItemAtIndex(int index) const;
    int GetTotalItems() const { return m_iMaxItems; }
    int GetItemCount() const;
    ItemContainer* GetItemContainer();
    bool IsFull() const;
    bool IsEmpty() const;
    // The first slot whose item name contains the text; -1 for none.
    int GetItemIndexFromName(const std::string& name) const;
    // For each slot in order, the index of its item among the container's items, -1 when empty
    // (what a save keeps of the slots' places).
    std::vector<int32_t> SlotPlaces() const;
    // Puts the container's items back into the slots those indices name; an index that names no
    // item, or one already placed, leaves its slot empty, and the items no slot names go to the
    // first empty slots.
    void PlaceItems(const std::vector<int32_t>& places);

    // Moves the item of one HUD slot to another (a swap with allowSwap), weapon and outfit slots
    // included. The whole move is checked first and refused with nothing changed: a busy player
    // and the player's outfit slot, the worn slots of a view that is not the player's as a
    // target, a non-weapon into the player's weapon slot, a non-outfit into its outfit slot, or a
    // numbered target whose container cannot take the item (tested before any item leaves, so
    // a swap into a full container is refused).
    static bool MoveItem(UIInventoryItem* from, UIInventoryItem* to, bool allowSwap);
    static bool RemoveFromInventory(int inventoryIndex, UIInventoryItem* inventoryObject,
                                    ItemInventory* inventory, UIInventoryView* view,
                                    engine::GameObject* item);
    static bool AddToInventory(int inventoryIndex, UIInventoryItem* inventoryObject, ItemInventory* inventory,
                               UIInventoryView* view, engine::GameObject* item);

    void Start() override;

private:
    ItemContainer* FindContainer();
    bool ValidSlot(int index) const { return m_Slots && index >= 0 && index < m_iMaxItems; }
    bool SlotEmpty(int index) const;
    void ReportPickUp(engine::GameObject* item) const;
    bool AddToContainerAndSlot(engine::GameObject* item, int index);
    void RaiseSelectionChanged() { inventorySelectionChanged.Raise(this); }
};
