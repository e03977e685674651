// The set-up flow's screen functions, cancel step and scene changes.
#include "frontend/GameCustomisation.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UITweener.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/PlatformInput.h"
#include "world/MapsConfiguration.h"
#include "world/TransitionEffect.h"

// Drives the set-up flow as a small state machine whose state is the function held in m_update.
// Update runs that function each frame, and a step moves on by storing another one. To leave the
// scene, the curtain is told to close and a function is stored that returns each frame until the
// curtain rests, then loads. The back screen and its enter function form a pair that decides
// whether cancel returns to a screen or heads for the title.
ENGINE_REGISTER_COMPONENT(GameCustomisation)

void GameCustomisation::DescribeFields(engine::FieldTable<GameCustomisation>& f) {
    ENGINE_FIELD(f, m_character_customisation);
}

GameCustomisation* GameCustomisation::Find() {
    return engine::FindObjectOfType<GameCustomisation>();
}

bool GameCustomisation::CurtainMoving() {
    const TransitionEffect* curtain = TransitionEffect::Instance();
    // No curtain counts as not moving, so the waiting functions then leave at once instead of
    // hanging.
    return curtain && curtain->IsTransitioning();
}

void GameCustomisation::CloseCurtain() {
    if (TransitionEffect* curtain = TransitionEffect::Instance()) curtain->Close();
}

void GameCustomisation::SetIsCustomisable() {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!config) return;
    Pellan::Property property;
    if (config->TryGetProperty(kBlockCustomisation, property) &&
        SaveGame::StringToBool(property.RawValue, false))
        config->SetCurrentMapIsCustomisable(false);
}

void GameCustomisation::Start() {
    // Applied before the customisation root is switched on below, so the screen opens with the
    // map's flag settled.
    SetIsCustomisable();
    if (TransitionEffect* curtain = TransitionEffect::Instance()) {
        curtain->SetTranstition({}, {m_character_customisation});
        curtain->SetClosed();
        m_update = [this] { EnterCustomiseSelf(); };
        curtain->Open();
    } else {
        m_update = [this] { EnterCustomiseSelf(); };
        if (m_character_customisation) m_character_customisation->SetActive(true);
    }
    // A scale left over from a paused or sped-up game would otherwise carry into this scene.
    engine::Time::SetTimeScale(1.0f);
}

void GameCustomisation::Update() {
    if (m_update) {
        // The function may replace itself; run a copy.
        VoidFunction step = m_update;
        // Storing a new m_update from inside the call would destroy the very lambda being run; the
        // copy keeps it alive. The replacement first runs in the next frame.
        step();
    }
    if (PlatformInput::GetButtonUp("UIcancel")) Back();
}

void GameCustomisation::PlayTweens(engine::GameObject* screen, bool bPlayForwards) {
    if (!screen) return;
    std::vector<engine::UITweener*> tweens;
    screen->GetComponents(tweens);
    for (engine::UITweener* t : tweens) t->Play(bPlayForwards);
}

void GameCustomisation::GotoScreen(engine::GameObject* new_screen, VoidFunction new_screen_enter,
                                   engine::GameObject* prev_screen) {
    m_current_screen_go = new_screen;
    // Takes effect at once, not when the curtain is done, so the new function can run while the
    // screens are still being swapped.
    m_update = std::move(new_screen_enter);
    if (prev_screen) PlayTweens(prev_screen, false);
    if (new_screen) PlayTweens(new_screen, true);
    if (TransitionEffect* curtain = TransitionEffect::Instance()) {
        curtain->PlayAndSwap({prev_screen}, {new_screen});
    } else {
        if (prev_screen) prev_screen->SetActive(false);
        if (new_screen) new_screen->SetActive(true);
    }
}

void GameCustomisation::Back() {
    if (m_back_screen_go) {
        // The enter function is passed as a copy, so the back pair stays set until an enter
        // function such as EnterCustomiseSelf clears it.
        GotoScreen(m_back_screen_go.Get(), m_back_enter_function, m_current_screen_go.Get());
        return;
    }
    if (engine::SceneManager::GetActiveSceneName() == kTitleScene) return;
    CloseCurtain();
    m_update = [this] { LoadTitleScreen(); };
}

void GameCustomisation::EnterCustomiseSelf() {
    // This is the first screen, so it has nothing to go back to. It runs for one frame and then
    // hands over to CustomiseSelf, which idles.
    m_back_screen_go.Reset();
    m_back_enter_function = nullptr;
    m_update = [this] { CustomiseSelf(); };
}

void GameCustomisation::EnterLoadGame() {
    // The closing has to begin first: LoadGame takes a resting curtain as its sign to leave.
    CloseCurtain();
    m_update = [this] { LoadGame(); };
}

void GameCustomisation::LoadGame() {
    if (CurtainMoving()) return;
    // Set before the load, so the next scene can already read it.
    GameCustomisationData::bNewGame = true;
    engine::SceneManager::LoadScene(IntroOrLoadingScene(MapsConfiguration::CurrentMapData()));
}

std::string GameCustomisation::IntroOrLoadingScene(const MapData* map) {
    const std::string scene = map ? map->IntroSequenceScene : std::string();
    if (scene.empty()) return kLoadingScene;
    // A wrong scene name in the map's data costs only the intro, not the new game.
    if (!engine::SceneManager::SceneExists(scene)) {
        engine::Log::Error("[GameCustomisation::LoadGame] the intro scene \"" + scene + "\" of " +
                               map->MapName + " does not exist; loading without it",
                           "GameCustomisation");
        return kLoadingScene;
    }
    return scene;
}

void GameCustomisation::LoadTitleScreen() {
    if (CurtainMoving()) return;
    // Placed after the wait, so the record stays filled while the curtain is still closing.
    GameCustomisationData::Clear(false);
    engine::SceneManager::LoadScene(kTitleScene);
}
