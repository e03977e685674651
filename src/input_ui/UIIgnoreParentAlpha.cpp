// Widgets that ignore their parent's alpha.
#include "input_ui/UIIgnoreParentAlpha.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIPanel.h"

// Flags the listed widgets once, in Awake; entries added to the list afterwards are not touched
// here.
ENGINE_REGISTER_COMPONENT(UIIgnoreParentAlpha)

void UIIgnoreParentAlpha::DescribeFields(engine::FieldTable<UIIgnoreParentAlpha>& f) {
    ENGINE_FIELD(f, m_Widgets);
}

void UIIgnoreParentAlpha::Awake() {
    for (const auto& ref : m_Widgets) {
        if (engine::UIWidget* w = ref.Get()) w->SetIgnoreParentAlpha(true);
    }
    // Comes after the loop, when every flag is already set.
    if (auto* panel = GetComponent<engine::UIPanel>()) panel->Refresh();
}
