// The loading scene's choice of level and its asynchronous load of the level scene.
#include "frontend/LoadingScreen.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/ExtendedSave.h"
#include "frontend/GameCustomisationData.h"
#include "world/MapsConfiguration.h"

// Turns the hand-over record into a selected map, then loads the level scene. Start makes the
// choice through Select; Update starts the load once, and only if nothing was refused, so the
// level scene finds its map already selected. A refusal sets m_bRefused and sends the game to the
// title instead.
ENGINE_REGISTER_COMPONENT(LoadingScreen)

namespace {
// The map's name for a message, or its index when the list has no such entry.
std::string MapLabel(const MapsConfiguration& config, int index) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index >= 0 && static_cast<size_t>(index) < config.MapsInfo.size())
        return "\"" + config.MapsInfo[static_cast<size_t>(index)].MapName + "\"";
    return "index " + std::to_string(index);
}
}  // namespace

bool LoadingScreen::Select(int index) {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    // A missing map list is treated like a refusal, which is why the message below falls back to
    // the bare index.
    if (config && config->SetLevelToLoad(index)) return true;
    engine::Log::Error("[LoadingScreen::Start] the map " +
                           (config ? MapLabel(*config, index) : std::to_string(index)) +
                           " cannot be loaded (locked, without a map file or not listed); back to the title",
                       GetName());
    m_bRefused = true;
    engine::SceneManager::LoadScene(kTitleScene);
    return false;
}

void LoadingScreen::Start() {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!config) {
        engine::Log::Error("[LoadingScreen::Start] no map list; back to the title", GetName());
        m_bRefused = true;
        engine::SceneManager::LoadScene(kTitleScene);
        return;
    }
    const int index = GameCustomisationData::GetMapIndex();
    // Read before Select, which changes the list's selection: this is the map selected until now
    // and need not be the record's.
    const MapData* info = config->GetCurrentMapInfo();
    // An index outside the list gives null here, which rules out the tutorial and leaves the
    // refusal to Select below.
    const MapData* chosen = index >= 0 && static_cast<size_t>(index) < config->MapsInfo.size()
                                ? &config->MapsInfo[index]
                                : nullptr;
    if (GameCustomisationData::bNewGame && info && !info->IsTutorial && chosen &&
        chosen->TutorialMapID >= 0 && GameCustomisationData::bPlayTutorial) {
        // The profile is written only once the tutorial has been accepted. Its key carries the
        // record's index, not the tutorial's: map 3 sets "PlayedTutotial3".
        if (!Select(info->TutorialMapID)) return;
        if (ExtendedSave* store = ExtendedSave::Instance())
            store->SetInt(std::string(kPlayedTutorialKey) + std::to_string(index), 1);
        return;
    }
    if (!Select(index)) return;
    // Comes after Select so that it applies to the map just selected. The tutorial path returns
    // earlier and does not reach it.
    if (GameCustomisationData::bNewGame) config->NewGame();
}

void LoadingScreen::Update() {
    if (m_bStartedLoading || m_bRefused) return;
    m_bStartedLoading = true;
    StartCoroutine(Load());
}

engine::Routine LoadingScreen::Load() {
    // The operation is kept in a member, so it outlives this routine, which ends a frame later
    // without waiting for the load.
    m_Async = engine::SceneManager::LoadSceneAsync(kLevelScene);
    co_await engine::NextFrame{};
}
