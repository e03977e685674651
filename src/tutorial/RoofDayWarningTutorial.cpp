// Showing the roof day warning for maps with roof spotlights.
#include "tutorial/RoofDayWarningTutorial.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "tutorial/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(RoofDayWarningTutorial)

engine::GameObject* RoofDayWarningTutorial::m_game_object = nullptr;

bool RoofDayWarningTutorial::Show() {
    if (!TutorialManager::Instance() || !m_game_object) return false;
    engine::Log::Info("the roof day warning is shown", "RoofDayWarningTutorial");
    return true;
}

void RoofDayWarningTutorial::Awake() {
    // A later component takes the registration over from an earlier one.
    m_game_object = GetGameObject();
}

void RoofDayWarningTutorial::OnDestroy() {
    // Clears only its own registration: when a newer hint has taken over, destroying the older one
    // must not make Show fail.
    if (m_game_object == GetGameObject()) m_game_object = nullptr;
}
