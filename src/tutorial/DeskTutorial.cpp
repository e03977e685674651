// Showing the desk hint.
#include "tutorial/DeskTutorial.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "tutorial/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(DeskTutorial)

bool DeskTutorial::Show() {
    TutorialManager* manager = TutorialManager::Instance();
    constexpr auto kId = TutorialManager::Tutorials::DeskHint;
    if (!manager || !manager->GetTutorial(kId)) return false;
    manager->SetTutorialPending(kId, false);
    engine::Log::Info(std::string("passive hint \"") + kHintKey + "\" shown", "DeskTutorial");
    return true;
}

void DeskTutorial::Start() {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->SetTutorial(TutorialManager::Tutorials::DeskHint, this);
}
