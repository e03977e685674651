// Back to the title scene, with the clock running again.
#include "input_ui/QuitButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "framework/GameStateManager.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "regime/RoutineManager.h"
#include "world/MapLoader.h"

ENGINE_REGISTER_COMPONENT(QuitButton)

void QuitButton::Awake() {
    if (auto* button = GetComponent<engine::UIButton>()) button->Clicked().Add(this, &QuitButton::Quit);
}

void QuitButton::Quit() {
    QuitToTitle();
}

void QuitButton::QuitToTitle() {
    // A level in play is saved first, made in the current period, so leaving it loses nothing: the
    // write happens at the end of this frame, before the scene changes, and the level waits for it.
    if (SaveGame* save = SaveGame::Instance();
        save && MapLoader::GetInstance() && LoadingManager::IsLoadingFinished()) {
        RoutineManager::RoutineSubTypes period = RoutineManager::GetCurrentRoutinePeriod();
        if (period == RoutineManager::RoutineSubTypes::NoRoutine)
            period = RoutineManager::RoutineSubTypes::LightsOut;
        if (!save->SAVE(period) && !save->IsSaving())
            engine::Log::Warning("The game was not saved on quitting", "QuitButton");
    }
    engine::Time::SetTimeScale(1.0f);
    // The game state outlives the level: the next one must not start paused.
    if (GameStateManager* state = GameStateManager::GetInstanceIfAny()) {
        while (state->IsGamePaused()) state->ResumeGame();
    }
    engine::SceneManager::LoadScene("TitleScene");
}
