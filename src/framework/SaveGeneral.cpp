// The level's general record.
#include "framework/SaveGeneral.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/SaveArchive.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

ENGINE_REGISTER_COMPONENT(SaveGeneral)

namespace {
constexpr const char* kWardenName = "WardenName";
}

void SaveGeneral::DescribeRecord(SaveArchive& record) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    std::string name = record.IsWriting() && map ? map->GetWardenName() : std::string();
    bool found = true;
    if (record.Is(SaveFormat::Xml)) {
        found =
            record.Child("MapData", [&](SaveArchive& data) { data.Value(kWardenName, name, {.xmlAt = 0}); });
    } else {
        record.Value(kWardenName, name);
    }
    if (record.IsWriting() || !found) return;
    if (map) map->WardenName = name;
    if (Character* warden = Character::GetCharacterFromID("Warden")) warden->characterName = name;
}
