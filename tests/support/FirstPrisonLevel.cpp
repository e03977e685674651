#include "FirstPrisonLevel.h"

#include "FirstPrison.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/LoadingScreen.h"
#include "tutorial/TutorialManager.h"
#include "world/MapsConfiguration.h"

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
    GameCustomisationData::bPlayTutorial = false;
    GameCustomisationData::bPlainIntro = false;
    engine::Files::SetDataFolderOverride("");
    engine::Log::SetStderrEnabled(true);
}

bool FirstPrisonLevel::Start(int maxFrames, bool hints) {
    return RequestNewGameOnFirstPrison(hints) && RunUntilLoaded(maxFrames);
}

bool FirstPrisonLevel::StartTutorial(int maxFrames) {
    TutorialManager::SetHintsLeftOut(true);
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!config) return false;
    for (size_t i = 0; i < config->MapsInfo.size(); ++i) {
        if (!config->MapsInfo[i].IsTutorial) continue;
        // The first prison, whose lesson it is, is open in every profile.
        config->MapsInfo[0].IsUnlocked = true;
        config->MapsInfo[i].IsUnlocked = true;
        // The lesson's flags first: choosing the first prison resets the level to load.
        GameCustomisationData::ChooseFirstPrisonLesson();
        if (!config->SetLevelToLoad(static_cast<int>(i))) return false;
        engine::SceneManager::LoadScene(LoadingScreen::kLevelScene);
        return RunUntilLoaded(maxFrames);
    }
    return false;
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
