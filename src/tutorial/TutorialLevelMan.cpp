// The tutorial-level question, answered from the selected map's settings, and the tutorial's objects.
#include "tutorial/TutorialLevelMan.h"

#include "world/MapData.h"
#include "world/MapsConfiguration.h"

std::map<std::string, engine::Ref<engine::GameObject>> TutorialLevelMan::s_Items;

bool TutorialLevelMan::IsTutorialLevel() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    return map && map->IsTutorial;
}

void TutorialLevelMan::AddItem(const std::string& key, engine::GameObject* obj) {
    if (key.empty() || !obj) return;
    engine::Ref<engine::GameObject>& slot = s_Items[key];
    if (!slot) slot = obj;
}

engine::GameObject* TutorialLevelMan::GetItem(const std::string& key) {
    auto it = s_Items.find(key);
    return it == s_Items.end() ? nullptr : it->second.Get();
}

void TutorialLevelMan::ClearItems() {
    s_Items.clear();
}
