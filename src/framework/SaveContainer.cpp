// A map container's record.
#include "framework/SaveContainer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/ItemContainer.h"

// Saves a placed container by its position and leaves both directions of its contents to the
// ItemContainer beside it.
ENGINE_REGISTER_COMPONENT(SaveContainer)

std::string SaveContainer::GetSID() {
    const engine::Vector3 p = GetTransform()->GetPosition();
    // An object "Counter" at (12.7, -3.2) gives "Counter_12_-4", since the coordinates are rounded
    // downwards.
    return SaveGame::SanitiseSaveID(SaveGame::PlaceSaveID(GetGameObject()->GetName(), p.x, p.y));
}

void SaveContainer::DescribeRecord(SaveArchive& record) {
    if (ItemContainer* items = GetComponent<ItemContainer>()) items->DescribeContents(record, false);
}
