// The routine bell.
#include "regime/RoutineBellPlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/AIWorldEventMan.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Loads the current map's bell sound once at the start and plays it whenever a routine ends.
ENGINE_REGISTER_COMPONENT(RoutineBellPlay)

void RoutineBellPlay::Start() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    // A map without a bell name stays silent with no error; a name that does not load is logged.
    if (map && !map->mapBell.empty()) {
        theBell = engine::Resources::Load<engine::AudioClip>(map->mapBell);
        if (!theBell)
            engine::Log::Error("no sound \"" + map->mapBell + "\" for the routine bell of " + map->MapName,
                               "RoutineBellPlay");
    }
    AIWorldEventMan::RoutineEnded.Subscribe(this, &RoutineBellPlay::RingBell);
}

void RoutineBellPlay::RingBell() {
    engine::AudioSource* source = GetGameObject()->GetComponent<engine::AudioSource>();
    // The source is looked up at each ring, and a missing clip or source just means no sound.
    if (theBell && source) source->PlayOneShot(theBell);
}
