// Showing the stand-on-desk hint.
#include "tutorial/StandOnDeskHint.h"

#include "engine/core/ComponentRegistry.h"
#include "tutorial/TutorialPassivePanel.h"

ENGINE_REGISTER_COMPONENT(StandOnDeskHint)

engine::Ref<StandOnDeskHint> StandOnDeskHint::m_instance;

// Nothing here records that the bubble was shown: further calls ask again until OnComplete clears
// m_instance or the manager stops reporting the hint as pending.
void StandOnDeskHint::Show() {
    StandOnDeskHint* hint = m_instance.Get();
    const TutorialManager* manager = TutorialManager::Instance();
    if (!hint || !manager || !manager->GetTutorialPending(TutorialManager::Tutorials::StandOnDeskHint))
        return;
    if (TutorialPassivePanel* bubble = manager->PassivePanel())
        bubble->ShowHint(hint->GetGameObject(), kHintKey);
}
