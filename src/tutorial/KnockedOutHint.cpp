// The knocked-out hint's delay.
#include "tutorial/KnockedOutHint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tutorial/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(KnockedOutHint)

void KnockedOutHint::DescribeFields(engine::FieldTable<KnockedOutHint>& f) {
    ENGINE_FIELD(f, m_fDelay);
}

void KnockedOutHint::Start() {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->SetTutorial(TutorialManager::Tutorials::KnockedOutHint, this);
}

void KnockedOutHint::Show() {
    m_fStartTime = engine::Time::ScaledTime();
    m_bStarted = true;
}

void KnockedOutHint::Update() {
    if (!m_bStarted || engine::Time::ScaledTime() <= m_fStartTime + m_fDelay) return;
    m_bStarted = false;
    ++bubblesAsked;
    // The hint bubbles come with the hints; until then the request is only logged.
    engine::Log::Info(std::string("hint bubble \"") + kHintKey + "\" asked for", "KnockedOutHint");
}
