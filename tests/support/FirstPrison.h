// A new game on the first prison for tests and benchmarks, started the way a new game without
// the tutorial reaches the level: header-only, so benchmarks can use it without the test library.
#pragma once

#include "engine/core/SceneManager.h"
#include "frontend/GameCustomisationData.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace test {

// The layer tables the level's objects are sorted and collide by.
inline void LoadLayerTables() {
    PhysicsLayerTable::Load();
    SortingLayerTable::Load();
}

// Unlocks the first prison, chooses it for a new game and loads the level scene; false when the
// map list has no first prison. The caller runs frames until loading finishes.
inline bool RequestNewGameOnFirstPrison() {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!config || config->MapsInfo.empty()) return false;
    config->MapsInfo[0].IsUnlocked = true;
    if (!config->SetLevelToLoad(0)) return false;
    GameCustomisationData::bNewGame = true;
    GameCustomisationData::bLoadGame = false;
    engine::SceneManager::LoadScene("MainScene");
    return true;
}

}  // namespace test
