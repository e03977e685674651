// Group switching of buttons.
#include "input_ui/ToggleUIButtons.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Enables or disables a collected set of buttons as one. Collate fills m_buttons, either in Awake
// or at the start of each Toggle; when it runs only in Awake, buttons added below the object later
// are not switched.
ENGINE_REGISTER_COMPONENT(ToggleUIButtons)

void ToggleUIButtons::DescribeFields(engine::FieldTable<ToggleUIButtons>& f) {
    ENGINE_FIELD(f, m_collateButtonsOnlyOnce);
    ENGINE_FIELD(f, m_buttonsToExclude);
}

void ToggleUIButtons::Awake() {
    if (m_collateButtonsOnlyOnce) Collate();
}

void ToggleUIButtons::Collate() {
    m_buttons.clear();
    std::vector<engine::UIButton*> found;
    for (engine::Transform* child : GetTransform()->GetChildren())
        child->GetGameObject()->GetComponentsInChildren<engine::UIButton>(found, true);
    // The loop above starts at the children, so the object's own button has to be added
    // separately.
    if (auto* own = GetComponent<engine::UIButton>()) found.push_back(own);
    for (engine::UIButton* b : found) m_buttons.emplace_back(b);
}

void ToggleUIButtons::Toggle(bool enable) {
    if (!m_collateButtonsOnlyOnce) Collate();
    for (const auto& ref : m_buttons) {
        engine::UIButton* b = ref.Get();
        if (!b) continue;
        // Exclusions are tested at every switch, not while collecting, so a changed list counts
        // from the next Toggle. An excluded button keeps its state either way.
        const bool excluded = std::any_of(m_buttonsToExclude.begin(), m_buttonsToExclude.end(),
                                          [b](const auto& x) { return x.Get() == b; });
        if (!excluded) b->SetIsEnabled(enable);
    }
}
