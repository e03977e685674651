// The inmate's record.
#include "framework/SaveInmate.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/PersonRecord.h"
#include "framework/SaveArchive.h"
#include "framework/SaveRecordPart.h"

// Joins the character's values and the inmate's parts into one record, with a single test deciding
// both whether XML gets a record and whether the main values are described.
ENGINE_REGISTER_COMPONENT(SaveInmate)

std::string SaveInmate::GetSID() {
    return PersonRecord::SaveID(GetGameObject(), "Inmate_");
}

bool SaveInmate::HasBoth() const {
    return GetComponent<Character>() && SaveRecordPart::Find(GetGameObject(), "InmateAI");
}

bool SaveInmate::HasRecordIn(SaveFormat format) {
    return format == SaveFormat::TypedText || HasBoth();
}

// The timer stands outside the HasBoth test, so a typed-text record can hold it alone.
void SaveInmate::DescribeRecord(SaveArchive& record) {
    if (HasBoth()) {
        GetComponent<Character>()->DescribeContents(record);
        PersonRecord::DescribeParts(GetGameObject(), record, {"InmateAI"});
    }
    if (record.Is(SaveFormat::TypedText))
        PersonRecord::DescribeParts(GetGameObject(), record, {"LastFightTimer"});
}
