// Inventory view.
#include "items/ItemInventory.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/ItemContainer.h"

ItemContainer* ItemInventory::GetItemContainer() {
    if (!m_item_container) m_item_container = GetComponent<ItemContainer>();
    return m_item_container.Get();
}

ENGINE_REGISTER_COMPONENT(ItemInventory)
