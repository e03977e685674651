// The guard's record.
#include "framework/SaveGuard.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/PersonRecord.h"
#include "framework/SaveArchive.h"

// Builds one record from the object's character and the named parts beside it. The values belong
// to those components, and one description serves both formats, for saving and loading alike.
ENGINE_REGISTER_COMPONENT(SaveGuard)

std::string SaveGuard::GetSID() {
    return PersonRecord::SaveID(GetGameObject(), "Guard_");
}

// Typed text gets a node even when nothing below would fill it.
bool SaveGuard::HasRecordIn(SaveFormat format) {
    if (format == SaveFormat::TypedText) return true;
    return GetComponent<Character>() ||
           PersonRecord::HasAnyPart(GetGameObject(), {"GuardAI", "Shakedown", "VisitWandererAI"});
}

// One call per part fixes their order after the character's values.
void SaveGuard::DescribeRecord(SaveArchive& record) {
    if (Character* character = GetComponent<Character>()) character->DescribeContents(record);
    PersonRecord::DescribeParts(GetGameObject(), record, {"GuardAI"});
    PersonRecord::DescribeParts(GetGameObject(), record, {"Shakedown"});
    PersonRecord::DescribeParts(GetGameObject(), record, {"VisitWandererAI"});
}
