#include "FirstPrisonLevel.h"

#include "FirstPrison.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"

namespace test {

FirstPrisonLevel::FirstPrisonLevel(double frameTime, const std::string& dataFolder) : m_App(frameTime) {
    engine::Log::SetStderrEnabled(false);
    engine::Files::SetDataFolderOverride(dataFolder.empty() ? m_Folder.Path() : dataFolder);
    LoadLayerTables();
    // Every path search ends in the frame it is asked in, as in the headless runner, so a level
    // played with a seed repeats however busy the machine is.
    if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
}

FirstPrisonLevel::~FirstPrisonLevel() {
    GameCustomisationData::bNewGame = false;
    GameCustomisationData::bLoadGame = false;
    engine::Files::SetDataFolderOverride("");
    engine::Log::SetStderrEnabled(true);
}

bool FirstPrisonLevel::Start(int maxFrames, bool hints) {
    return RequestNewGameOnFirstPrison(hints) && RunUntilLoaded(maxFrames);
}

bool FirstPrisonLevel::Continue(int maxFrames) {
    if (!RequestNewGameOnFirstPrison()) return false;
    GameCustomisationData::bNewGame = false;
    GameCustomisationData::bLoadGame = true;
    return RunUntilLoaded(maxFrames);
}

bool FirstPrisonLevel::RunUntilLoaded(int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        m_App.Frames(1);
        if (LoadingManager::IsLoadingFinished()) return true;
    }
    return false;
}

}  // namespace test
