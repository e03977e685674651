// Showing the roof day warning for maps without roof spotlights.
#include "tutorial/RoofDayWarningTutorialNoSpotlight.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "tutorial/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(RoofDayWarningTutorialNoSpotlight)

engine::GameObject* RoofDayWarningTutorialNoSpotlight::m_game_object = nullptr;

bool RoofDayWarningTutorialNoSpotlight::Show() {
    if (!TutorialManager::Instance() || !m_game_object) return false;
    engine::Log::Info("the roof day warning is shown", "RoofDayWarningTutorialNoSpotlight");
    return true;
}

void RoofDayWarningTutorialNoSpotlight::Awake() {
    m_game_object = GetGameObject();
}

void RoofDayWarningTutorialNoSpotlight::OnDestroy() {
    if (m_game_object == GetGameObject()) m_game_object = nullptr;
}
