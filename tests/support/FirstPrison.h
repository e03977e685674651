// A new game on the first prison for tests and benchmarks, started the way a new game without
// the tutorial reaches the level: header-only, so benchmarks can use it without the test library.
#pragma once

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "tutorial/TutorialManager.h"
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
// The intro is the plain one of a --map start. The situational hints are left out (their letter and
// clipboards would stop the game) unless hints is true.
inline bool RequestNewGameOnFirstPrison(bool hints = false) {
    TutorialManager::SetHintsLeftOut(!hints);
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!config || config->MapsInfo.empty()) return false;
    config->MapsInfo[0].IsUnlocked = true;
    if (!config->SetLevelToLoad(0)) return false;
    GameCustomisationData::bNewGame = true;
    GameCustomisationData::bLoadGame = false;
    // As a --map start: the intro without its lines and first save.
    GameCustomisationData::bPlainIntro = true;
    engine::SceneManager::LoadScene("MainScene");
    return true;
}

// A headless application on a new game of the first prison, run at a fixed frame time until the
// level has loaded (or a long while has passed: the caller checks `LoadingManager`); null when
// the map list has no first prison.
inline std::unique_ptr<engine::Application> StartFirstPrisonHeadless(double frameTime) {
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = frameTime;
    auto app = std::make_unique<engine::Application>(o);
    LoadLayerTables();
    if (!RequestNewGameOnFirstPrison()) return nullptr;
    for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(frameTime);
    return app;
}

}  // namespace test
