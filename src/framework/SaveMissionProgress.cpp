// The mission object's record.
#include "framework/SaveMissionProgress.h"

#include <climits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "regime/MissionObject.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Saves a mission's progress as one number and, on loading, checks it before the mission takes it
// over and rebuilds itself.
ENGINE_REGISTER_COMPONENT(SaveMissionProgress)

namespace {
constexpr const char* kProgress = "MissionProgress";
}

std::string SaveMissionProgress::GetSID() {
    const MissionObject* mission = GetComponent<MissionObject>();
    if (!mission) return {};
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    // Map "Center Perks" and object id "A1" give "Center_Perks_MissionState_A1" only if the id
    // brings its own underscore; "A1" itself gives "Center_Perks_MissionStateA1".
    return SaveGame::SanitiseSaveID((map ? map->MapName : std::string()) + "_MissionState" +
                                    mission->m_MissionObjectID);
}

bool SaveMissionProgress::HasRecord() {
    return GetComponent<MissionObject>() != nullptr;
}

void SaveMissionProgress::DescribeRecord(SaveArchive& record) {
    MissionObject* mission = GetComponent<MissionObject>();
    if (record.IsWriting()) {
        record.Value(kProgress, mission->progress);
        // Writing ends here, so a save or snapshot never triggers the rebuild below.
        return;
    }
    int32_t progress = 0;
    if (record.Is(SaveFormat::Xml)) {
        // Read as text to tell an empty value from a number: "" changes nothing, "2" gives 2, "x"
        // gives 0.
        std::string text;
        record.Value(kProgress, text);
        if (text.empty()) return;
        progress = SaveGame::StringToInt(text, 0);
    } else {
        // INT_MIN marks a missing value, since 0 can be real progress.
        record.Value(kProgress, progress, {.fallback = INT_MIN});
        if (progress == INT_MIN) return;
    }
    // Checked before the assignment, so a refused value leaves the mission untouched and the load
    // goes on.
    if (!mission->IsValidProgress(progress)) {
        engine::Log::Error("Save record " + GetSID() + ": the saved progress " + std::to_string(progress) +
                           " is no objective of the " + std::to_string(mission->objectives.size()) +
                           " it has; its progress is kept");
        return;
    }
    mission->progress = progress;
    // Takes no argument, so progress must be set first.
    mission->SetupFromProgress();
}
