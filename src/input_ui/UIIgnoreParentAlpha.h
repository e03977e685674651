// Makes listed widgets keep their own alpha whatever their parents fade to.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIWidget.h"

// When created: every listed widget (empty entries skipped) ignores its parent's alpha, then the
// panel on the same object, if any, is refreshed.
class UIIgnoreParentAlpha : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<UIIgnoreParentAlpha>& f);
    void Awake() override;

    std::vector<engine::Ref<engine::UIWidget>> m_Widgets;
};
