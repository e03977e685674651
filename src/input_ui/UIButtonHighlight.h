// A controller-button glyph that follows a UI element.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"

// Late each frame: without a target the object deactivates itself; a new target restarts the
// object (deactivated and activated, so its tweens play again); then it sits at the target's
// position plus m_offset.
class UIButtonHighlight : public engine::Component {
public:
    enum class Buttons : int32_t {
        A = 0,
        B = 1,
        X = 2,
        Y = 3,
        RT = 4,
        LT = 5,
        RB = 6,
        LB = 7,
        START = 8,
        DPAD_UP = 9,
        DPAD_DOWN = 10,
        DPAD_LEFT = 11,
        DPAD_RIGHT = 12,
        None = 13,
        count = 14,
    };

    // The glyph sprite of each button, A to None, in the UI atlas.
    static const std::vector<std::string>& DefaultGlyphs();

    // None deactivates the object; otherwise it is activated, moved under the target's parent with
    // local scale 1 and restarted in the next late step.
    void SetTarget(engine::Transform* value);
    void SetTarget(engine::Transform* value, Buttons button);
    // A to None; other values are refused (logged). A new button shows its glyph.
    void SetButton(Buttons button);
    void RemoveTarget();
    bool isShowing() const;

    void LateUpdate() override;

    static void DescribeFields(engine::FieldTable<UIButtonHighlight>& f);

    std::vector<std::string> m_buttons = DefaultGlyphs();
    engine::Ref<engine::UISprite> m_button_image;
    engine::Ref<engine::Transform> m_target;
    engine::Vector3 m_offset;
    Buttons m_button = Buttons::count;
    bool m_bToggleOn = false;
};
ENGINE_ENUM_NAMES(UIButtonHighlight::Buttons, A, B, X, Y, RT, LT, RB, LB, START, DPAD_UP, DPAD_DOWN,
                  DPAD_LEFT, DPAD_RIGHT, None, count)
