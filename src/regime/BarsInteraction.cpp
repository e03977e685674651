// The bars' container question.
#include "regime/BarsInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/ItemContainer.h"

ENGINE_REGISTER_COMPONENT(BarsInteraction)

ItemContainer* BarsInteraction::GetItemContainer() const {
    return GetGameObject()->GetComponent<ItemContainer>();
}

bool BarsInteraction::IsFull() const {
    const ItemContainer* container = GetItemContainer();
    return !container || container->IsFull();
}
