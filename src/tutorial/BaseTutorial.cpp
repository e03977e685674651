// The hints' shared requests to the two panels.
#include "tutorial/BaseTutorial.h"

#include "engine/core/ComponentRegistry.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialPassivePanel.h"

// Looks up the level's panels for the hints and passes their requests on. The manager is fetched
// on every call and nothing is cached, so a missing manager or panel just makes the request do
// nothing.
ENGINE_REGISTER_COMPONENT(TutorialIdentifier)

void TutorialIdentifier::DescribeFields(engine::FieldTable<TutorialIdentifier>& f) {
    ENGINE_FIELD(f, Tutorial);
}

TutorialPassivePanel* BaseTutorial::Bubble() {
    const TutorialManager* manager = TutorialManager::Instance();
    return manager ? manager->PassivePanel() : nullptr;
}

TutorialBlockingPanel* BaseTutorial::Modal() {
    const TutorialManager* manager = TutorialManager::Instance();
    return manager ? manager->BlockingPanel() : nullptr;
}

void BaseTutorial::AskBubble(const char* key) {
    TutorialPassivePanel* bubble = Bubble();
    if (!bubble) return;
    if (key) {
        bubble->ShowHint(GetGameObject(), key);
    } else {
        bubble->ShowHint(GetGameObject());
    }
}

// A missing panel and a refusal both come back as false, so RetryingClipboard keeps asking in
// either case.
bool BaseTutorial::AskClipboard() {
    TutorialBlockingPanel* modal = Modal();
    return modal && modal->ShowClipboard(GetGameObject());
}
