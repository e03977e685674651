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
    // The name as drawn so far: asking for it would draw one from the game's random stream, and a
    // save must not change the game. Empty until the warden or a text first needs it.
    std::string name = record.IsWriting() && map ? map->WardenName : std::string();
    bool found = true;
    if (record.Is(SaveFormat::Xml)) {
        found =
            record.Child("MapData", [&](SaveArchive& data) { data.Value(kWardenName, name, {.xmlAt = 0}); });
    } else {
        record.Value(kWardenName, name);
    }
    if (record.IsWriting() || !found) return;
    // An empty name (none drawn when it was saved) is drawn afresh when first needed.
    if (map) map->WardenName = name;
    if (name.empty()) return;
    if (Character* warden = Character::GetCharacterFromID("Warden")) warden->characterName = name;
}
