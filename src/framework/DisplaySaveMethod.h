// Debug label that names the active save format when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

// Shows "Save System: New" for the typed-text format and "Save System: Original" for XML, once,
// when the label is set and the save registry exists.
class DisplaySaveMethod : public engine::Component {
public:
    engine::Ref<engine::UILabel> m_Label;

    static void DescribeFields(engine::FieldTable<DisplaySaveMethod>& f);
    void Start() override;
};
