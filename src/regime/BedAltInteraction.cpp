// What a bed holds.
#include "regime/BedAltInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/ItemContainer.h"

ENGINE_REGISTER_COMPONENT(BedAltInteraction)

ItemContainer* BedAltInteraction::GetItemContainer() const {
    return GetGameObject()->GetComponent<ItemContainer>();
}

bool BedAltInteraction::Holds(std::string_view namePart) const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return false;
    for (const engine::GameObject* item : container->GetItems()) {
        if (item && item->GetName().find(namePart) != std::string::npos) return true;
    }
    return false;
}
