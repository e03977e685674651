// One HUD slot of an inventory view: the item it shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemInventory;
class ItemObject;
class UIInventoryView;

// So far the item shown and the view or inventory the slot belongs to; the drawing comes with the
// inventory panels.
class UIInventoryItem : public engine::Component {
public:
    // The inventory of a slot outside any view.
    engine::Ref<ItemInventory> m_ItemInventory;
    engine::Ref<UIInventoryView> m_InventoryView;
    // Raised when the shown item changes.
    engine::Event<UIInventoryItem*> itemChanged;

    UIInventoryView* GetInventoryView() const { return m_InventoryView.Get(); }
    // The ItemObject shown; null when empty.
    ItemObject* GetItemObject() const;
    engine::GameObject* GetItem() const { return m_Item.Get(); }
    // Shows the item (none: as SetEmpty).
    void SetItem(engine::GameObject* item);
    // Shows the slot empty and forgets its item.
    void SetEmpty();

private:
    engine::Ref<engine::GameObject> m_Item;
};
