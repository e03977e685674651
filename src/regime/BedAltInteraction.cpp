// What a bed holds.
#include "regime/BedAltInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"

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

bool BedAltInteraction::Take(engine::GameObject* item) {
    ItemContainer* container = GetItemContainer();
    return container && container->AddItem(item, false, true, true);
}

namespace {
bool HasFunction(const engine::GameObject* item, ItemFunctionEnum function) {
    const ItemObject* object = item ? item->GetComponent<ItemObject>() : nullptr;
    return object && object->ItemHasFunctionality(function) >= 0;
}
}  // namespace

bool BedAltInteraction::AddBedSheet(engine::GameObject* bedSheetIn) {
    return HasFunction(bedSheetIn, ItemFunctionEnum::BedSheet) && !HasBedSheet() && Take(bedSheetIn);
}

bool BedAltInteraction::AddPillow(engine::GameObject* pillowIn) {
    return HasFunction(pillowIn, ItemFunctionEnum::Pillow) && !HasPillow() && Take(pillowIn);
}

bool BedAltInteraction::AddDummy(engine::GameObject* bedDummyIn) {
    return bedDummyIn && bedDummyIn->CompareTag("GameItem") && bedDummyIn->GetName() == "BedDummy" &&
           HasPillow() && HasBedSheet() && Take(bedDummyIn);
}
