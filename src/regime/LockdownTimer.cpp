// The lockdown countdown label.
#include "regime/LockdownTimer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "regime/WorldTime.h"

// Copies the world clock's lockdown countdown into a label each frame and, when asked, sets the
// depth of the panel found in Start.
ENGINE_REGISTER_COMPONENT(LockdownTimer)

void LockdownTimer::DescribeFields(engine::FieldTable<LockdownTimer>& f) {
    ENGINE_FIELD(f, label);
    ENGINE_FIELD(f, bNeedToSetDepth);
}

void LockdownTimer::Start() {
    m_panel = GetGameObject()->GetComponent<engine::UIPanel>();
}

void LockdownTimer::Update() {
    strTimer = WorldTime::GetLockdownTimerAsString();
    // Comparing first means SetText runs only when the string has changed, not on every frame.
    if (label && label->GetText() != strTimer) label->SetText(strTimer);
    // Without a panel the request stays pending; with one it is cleared after a single use.
    if (bNeedToSetDepth && m_panel) {
        m_panel->SetDepth(3002);
        bNeedToSetDepth = false;
    }
}
