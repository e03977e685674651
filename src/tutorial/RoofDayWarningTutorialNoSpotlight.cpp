// Showing the roof day warning.
#include "tutorial/RoofDayWarningTutorialNoSpotlight.h"

#include "engine/core/ComponentRegistry.h"
#include "tutorial/TutorialBlockingPanel.h"

ENGINE_REGISTER_COMPONENT(RoofDayWarningTutorialNoSpotlight)

engine::Ref<engine::GameObject> RoofDayWarningTutorialNoSpotlight::m_game_object;

bool RoofDayWarningTutorialNoSpotlight::Show() {
    const TutorialManager* manager = TutorialManager::Instance();
    engine::GameObject* go = m_game_object.Get();
    if (!manager || !go) return false;
    // A missing panel still gives true. Nothing is latched here, so each call that finds manager
    // and hint asks the panel again.
    if (TutorialBlockingPanel* modal = manager->BlockingPanel()) modal->ShowClipboard(go);
    return true;
}
