// The desk's record.
#include "framework/SaveDesk.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/ItemContainer.h"

// Saves a desk's position and contents under an id taken from its container's owner. One
// description serves writing and reading, so the position goes into a local copy first, is offered
// to the archive, and reaches the transform only when a read found it. The contents follow through
// the container's own description.
ENGINE_REGISTER_COMPONENT(SaveDesk)

ItemContainer* SaveDesk::FindContainer() {
    container = GetComponent<ItemContainer>();
    return container;
}

std::string SaveDesk::GetSID() {
    const ItemContainer* found = FindContainer();
    // The member is cleared after each use, so no pointer to a container destroyed later is kept.
    container = nullptr;
    if (!found || found->GetOwnerID().empty()) return {};
    return SaveGame::SanitiseSaveID("Desk_" + found->GetOwnerID());
}

bool SaveDesk::HasRecord() {
    const bool has = FindContainer() != nullptr;
    container = nullptr;
    return has;
}

void SaveDesk::DescribeRecord(SaveArchive& record) {
    engine::Transform* t = GetTransform();
    engine::Vector3 at = t->GetPosition();
    bool placed = false;
    if (record.Is(SaveFormat::Xml)) {
        placed = record.Child(sDeskPosElement, [&](SaveArchive& pos) {
            pos.Value("X", at.x, {.xmlAt = 0});
            pos.Value("Y", at.y, {.xmlAt = 1});
        });
        if (record.IsReading() && !placed) return;
    } else {
        engine::Vector2 xy{at.x, at.y};
        placed = record.Vector2("Position", xy);
        at.x = xy.x;
        at.y = xy.y;
    }
    if (record.IsReading() && placed) t->SetPosition(at);
    if (ItemContainer* items = FindContainer()) items->DescribeContents(record, false);
    container = nullptr;
}
