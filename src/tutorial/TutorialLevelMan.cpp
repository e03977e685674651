// The tutorial-level question, answered from the selected map's settings.
#include "tutorial/TutorialLevelMan.h"

#include "world/MapData.h"
#include "world/MapsConfiguration.h"

bool TutorialLevelMan::IsTutorialLevel() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    return map && map->IsTutorial;
}
