// Back to the title scene, with the clock running again.
#include "input_ui/QuitButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "framework/GameStateManager.h"

ENGINE_REGISTER_COMPONENT(QuitButton)

void QuitButton::Awake() {
    if (auto* button = GetComponent<engine::UIButton>()) button->Clicked().Add(this, &QuitButton::Quit);
}

void QuitButton::Quit() {
    QuitToTitle();
}

void QuitButton::QuitToTitle() {
    // Leaving saves nothing: the game continues from its last save (the new game's first one, an
    // autosave or a bed save).
    engine::Time::SetTimeScale(1.0f);
    // The game state outlives the level: the next one must not start paused.
    if (GameStateManager* state = GameStateManager::GetInstanceIfAny()) {
        while (state->IsGamePaused()) state->ResumeGame();
    }
    engine::SceneManager::LoadScene("TitleScene");
}
