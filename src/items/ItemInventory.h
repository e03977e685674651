// A slot view over the item container on the same object, with a selected slot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ItemContainer;

// So far the container it views and the selection; the slots, moves and observers come with
// the inventories.
class ItemInventory : public engine::Component {
public:
    int m_iCurrentSelection = 0;

    // The container on the same object (found on first use).
    ItemContainer* GetItemContainer();

private:
    engine::Ref<ItemContainer> m_item_container;
};
