// Button groups: collected once, answered by name, single-name buttons shown and hidden.
#include "input_ui/VirtualButtonMan.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Awake caches the group's buttons, and the name queries walk that cache until one button matches.
// ShowButton switches objects on and off through the same cache, so a button it has hidden can
// still be found and shown again.
ENGINE_REGISTER_COMPONENT(VirtualButtonMan)

void VirtualButtonMan::Awake() {
    std::vector<VirtualButton*> found;
    GetGameObject()->GetComponentsInChildren<VirtualButton>(found, false);
    m_VirtualButtons.assign(found.begin(), found.end());
}

bool VirtualButtonMan::GetButtonDown(std::string_view name) const {
    // With no recent edge no flag can be set, so the walk and its string comparisons are skipped.
    if (!VirtualButton::AnyEdgeNow()) return false;
    for (const auto& ref : m_VirtualButtons) {
        if (const VirtualButton* b = ref.Get(); b && b->GetButtonDown(name)) return true;
    }
    return false;
}

bool VirtualButtonMan::GetButtonUp(std::string_view name) const {
    if (!VirtualButton::AnyEdgeNow()) return false;
    for (const auto& ref : m_VirtualButtons) {
        if (const VirtualButton* b = ref.Get(); b && b->GetButtonUp(name)) return true;
    }
    return false;
}

void VirtualButtonMan::ShowButton(std::string_view respondAction, bool setVisible) {
    for (const auto& ref : m_VirtualButtons) {
        VirtualButton* b = ref.Get();
        // The size test has to come before front(), which must not be called on an empty list.
        if (!b || b->m_RespondList.size() != 1 || b->m_RespondList.front() != respondAction) continue;
        b->GetGameObject()->SetActive(setVisible);
    }
}
