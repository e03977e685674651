// Showing the stand-on-desk hint.
#include "tutorial/StandOnDeskHint.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "tutorial/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(StandOnDeskHint)

bool StandOnDeskHint::Show() {
    TutorialManager* manager = TutorialManager::Instance();
    constexpr auto kId = TutorialManager::Tutorials::StandOnDeskHint;
    if (!manager || !manager->GetTutorial(kId)) return false;
    manager->SetTutorialPending(kId, false);
    engine::Log::Info(std::string("passive hint \"") + kHintKey + "\" shown", "StandOnDeskHint");
    return true;
}

void StandOnDeskHint::Start() {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->SetTutorial(TutorialManager::Tutorials::StandOnDeskHint, this);
}
