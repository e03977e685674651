// Keeps its own panel drawn just above another panel, following that panel's depth.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPanel.h"

// Switches itself off when created without its own panel or the other one.
class PanelOffset : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<PanelOffset>& f);
    void Awake() override;
    void Update() override;

    engine::Ref<engine::UIPanel> m_PanelToOffset;
    engine::Ref<engine::UIPanel> m_MyPanel;
    int m_OffsetAmount = 1;
    int m_CurrentValue = -1;
};
