// Back to the title scene, with the clock running again.
#include "input_ui/QuitButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"

ENGINE_REGISTER_COMPONENT(QuitButton)

void QuitButton::Awake() {
    if (auto* button = GetComponent<engine::UIButton>()) button->Clicked().Add(this, &QuitButton::Quit);
}

void QuitButton::Quit() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("TitleScene");
}
