// A take button inside a panel: its click runs the panel's pick-up hook.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

// The panel is the nearest BasePanel on the button's own object or above it, found once when the
// button is created. A UIButton on the same object runs Pickup on its click.
class PanelPickupButton : public engine::Component {
public:
    // The panel's OnPickup; nothing without a panel.
    void Pickup();

    void Awake() override;

    engine::Ref<BasePanel> m_Panel;
};
