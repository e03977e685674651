// A take button's pick-up on its panel.
#include "input_ui/PanelPickupButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"

// Hands a button's click to the enclosing panel's OnPickup, so the panel decides what a pick-up
// does.
ENGINE_REGISTER_COMPONENT(PanelPickupButton)

void PanelPickupButton::Awake() {
    m_Panel = GetComponentInParent<BasePanel>();
    // Without a UIButton, only direct calls reach Pickup.
    if (auto* button = GetComponent<engine::UIButton>())
        button->Clicked().Add(this, &PanelPickupButton::Pickup);
}

void PanelPickupButton::Pickup() {
    if (BasePanel* p = m_Panel.Get()) p->OnPickup();
}
