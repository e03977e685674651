// An inventory view's slot.
#include "hud/UIInventoryItem.h"

#include "engine/core/ComponentRegistry.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(UIInventoryItem)

ItemObject* UIInventoryItem::GetItemObject() const {
    engine::GameObject* go = m_Item.Get();
    return go ? go->GetComponent<ItemObject>() : nullptr;
}

void UIInventoryItem::SetItem(engine::GameObject* item) {
    if (!item) {
        SetEmpty();
        return;
    }
    m_Item = item;
    itemChanged.Raise(this);
}

void UIInventoryItem::SetEmpty() {
    m_Item.Reset();
    itemChanged.Raise(this);
}
