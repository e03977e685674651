// Switches a group of buttons on and off: every button under the object, its own one included.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

// The buttons are collected (inactive ones too, the object's own button last) once when the
// component is created, or before every switch when m_collateButtonsOnlyOnce is off.
class ToggleUIButtons : public engine::Component {
public:
    // Sets the enabled state of every collected button that is not excluded.
    void Toggle(bool enable);
    void Enable() { Toggle(true); }
    void Disable() { Toggle(false); }

    static void DescribeFields(engine::FieldTable<ToggleUIButtons>& f);
    void Awake() override;

    bool m_collateButtonsOnlyOnce = true;
    std::vector<engine::Ref<engine::UIButton>> m_buttonsToExclude;
    std::vector<engine::Ref<engine::UIButton>> m_buttons;

private:
    void Collate();
};
