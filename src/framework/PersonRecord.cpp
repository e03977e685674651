// The people's records: ids and parts.
#include "framework/PersonRecord.h"

#include <initializer_list>

#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "framework/SaveGame.h"
#include "framework/SaveRecordPart.h"

// Builds the save ids of people's records and reaches an object's SaveRecordParts by name. SaveID
// joins prefix and character id before sanitising, HasAnyPart stops at the first part found, and
// DescribeParts passes one shared record to the parts in turn.
std::string PersonRecord::SaveID(const engine::GameObject* go, std::string_view prefix) {
    const Character* character = go ? go->GetComponent<Character>() : nullptr;
    if (!character || !character->characterID || character->characterID->empty()) return {};
    return SaveGame::SanitiseSaveID(std::string(prefix) + *character->characterID);
}

void PersonRecord::DescribeParts(const engine::GameObject* go, SaveArchive& record,
                                 std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        // A name without a part is skipped and leaves nothing in the record.
        if (SaveRecordPart* part = SaveRecordPart::Find(go, name)) part->DescribeSavePart(record);
    }
}

bool PersonRecord::HasAnyPart(const engine::GameObject* go, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (SaveRecordPart::Find(go, name)) return true;
    }
    return false;
}
