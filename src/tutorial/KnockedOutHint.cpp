// The knocked-out hint's delay.
#include "tutorial/KnockedOutHint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

// Asks for the bubble once m_fDelay of scaled time has passed since Show; another Show restarts
// the wait.
ENGINE_REGISTER_COMPONENT(KnockedOutHint)

void KnockedOutHint::DescribeFields(engine::FieldTable<KnockedOutHint>& f) {
    ENGINE_FIELD(f, m_fDelay);
}

void KnockedOutHint::Show() {
    m_fStartTime = engine::Time::ScaledTime();
    m_bStarted = true;
}

void KnockedOutHint::Update() {
    // Started at 10 with a delay of 3, it still waits at exactly 13.
    if (!m_bStarted || engine::Time::ScaledTime() <= m_fStartTime + m_fDelay) return;
    m_bStarted = false;
    AskBubble(kHintKey);
}
