// A group of on-screen buttons, asked by action name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "input_ui/VirtualButton.h"

// The group's buttons are the VirtualButton components on its object and under it that are
// active when the group is created; buttons inactive at that moment never join. Destroyed
// buttons are skipped. Also the base of the context and workout buttons, which extend the
// creation step.
class VirtualButtonMan : public engine::Component {
public:
    // Some button of the group went down (up) in this frame and answers the name.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Shows or hides (activates or deactivates) every button whose list holds exactly one name,
    // that name being respondAction; buttons answering several names are never switched.
    void ShowButton(std::string_view respondAction, bool setVisible);

    // Collects the buttons.
    void Awake() override;

    std::vector<engine::Ref<VirtualButton>> m_VirtualButtons;
};
