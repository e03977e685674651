// Panel depth following.
#include "input_ui/PanelOffset.h"

#include "engine/core/ComponentRegistry.h"

// Polls another panel's depth on every update and rewrites its own only when that value has
// changed.
ENGINE_REGISTER_COMPONENT(PanelOffset)

void PanelOffset::DescribeFields(engine::FieldTable<PanelOffset>& f) {
    ENGINE_FIELD(f, m_PanelToOffset);
    ENGINE_FIELD(f, m_OffsetAmount);
}

void PanelOffset::Awake() {
    m_MyPanel = GetComponent<engine::UIPanel>();
    if (!m_MyPanel || !m_PanelToOffset) SetEnabled(false);
}

void PanelOffset::Update() {
    engine::UIPanel* other = m_PanelToOffset.Get();
    engine::UIPanel* mine = m_MyPanel.Get();
    if (!other || !mine || other->GetDepth() == m_CurrentValue) return;
    // This remembers the followed panel's depth, not the resulting one.
    m_CurrentValue = other->GetDepth();
    // With the default offset of 1, a followed depth of 40 gives 41.
    mine->SetDepth(m_CurrentValue + m_OffsetAmount);
}
