// Showing the desk hint.
#include "tutorial/DeskTutorial.h"

#include "engine/core/ComponentRegistry.h"
#include "tutorial/TutorialPassivePanel.h"

// Shows the desk bubble at most once for each Initialise, which records the hint's object and
// clears the flag for the static Show.
ENGINE_REGISTER_COMPONENT(DeskTutorial)

engine::Ref<engine::GameObject> DeskTutorial::ms_game_object;
bool DeskTutorial::m_bShown = false;

void DeskTutorial::Initialise() {
    ms_game_object = GetGameObject();
    m_bShown = false;
}

void DeskTutorial::Show() {
    engine::GameObject* go = ms_game_object.Get();
    const TutorialManager* manager = TutorialManager::Instance();
    TutorialPassivePanel* bubble = manager ? manager->PassivePanel() : nullptr;
    // Checked before the flag is set, so a call without a panel leaves the showing unused.
    if (m_bShown || !go || !bubble) return;
    m_bShown = true;
    bubble->ShowHint(go, kHintKey);
}
