// Re-anchors the widgets under its object whenever a parent widget changes size.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIWidget.h"

// Without a parent widget it does nothing; the widgets (inactive ones too) are collected when the
// component is created.
class UpdateAnchorsHelper : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<UpdateAnchorsHelper>& f);
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::UIWidget> m_parent;
    std::vector<engine::Ref<engine::UIWidget>> m_widgets;

private:
    void OnDimensionsChanged();
    engine::EventKey m_Listener = 0;
};
