// The toilet's record.
#include "framework/SaveToilet.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/ItemContainer.h"
#include "regime/ToiletInteraction.h"

// One description carries a toilet's state both ways: the blocked flag goes from the
// ToiletInteraction through the archive and back, then the toilet's container describes its own
// contents into the same record.
ENGINE_REGISTER_COMPONENT(SaveToilet)

std::string SaveToilet::GetSID() {
    const ToiletInteraction* toilet = GetComponent<ToiletInteraction>();
    const std::optional<std::string> owner = toilet ? toilet->GetOwnerID() : std::nullopt;
    if (!owner || owner->empty()) return {};
    return SaveGame::SanitiseSaveID("Toilet_" + *owner);
}

bool SaveToilet::HasRecord() {
    return GetComponent<ToiletInteraction>() != nullptr;
}

void SaveToilet::DescribeRecord(SaveArchive& record) {
    // Not checked for null: the Saveable adapters ask HasRecord before they call this.
    ToiletInteraction* toilet = GetComponent<ToiletInteraction>();
    bool blocked = toilet->IsBlocked();
    record.Value("Blocked", blocked, {.xmlAt = 0});
    // When writing, the flag is only copied out.
    if (record.IsReading()) toilet->SetBlocked(blocked);
    if (ItemContainer* items = toilet->GetItemContainer()) items->DescribeContents(record, false);
}
