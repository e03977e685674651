// The world's save record: every floor's changed tiles, braces and holes, and in typed text the player's
// floor.
#include "framework/SaveArchive.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

void GameWorldManager::DescribeRecord(SaveArchive& record) {
    record.Entries("Floors", "Floor", Floors.size(),
                   [this](SaveArchive& floor, size_t i) { Floors[i]->DescribeContents(floor); },
                   {.xmlFlat = true, .numberEntries = true});
    int floorID = uCurrentFloorIndex;
    record.Value("CurrentFloor", floorID, {.fallback = uStartFloorIndex, .only = SaveFormat::TypedText});
    if (record.IsReading() && floorID != uCurrentFloorIndex && GetFloor(floorID))
        SetPlayersFloor(floorID, true);
}
