// The d-pad's axes from its buttons' pressed states.
#include "input_ui/VirtualDpad.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Turns the pressed states of eight buttons into two axes. Awake looks the buttons up once, and
// each axis call reads their states afresh, so no direction is remembered between calls.
ENGINE_REGISTER_COMPONENT(VirtualDpad)

namespace {
bool Pressed(const engine::Ref<engine::UIButton>& b) {
    const engine::UIButton* button = b.Get();
    return button && button->GetState() == engine::UIButton::State::Pressed;
}
}  // namespace

void VirtualDpad::Awake() {
    // Gives null when the child or its UIButton is missing, which Pressed later reads as not
    // pressed.
    auto find = [this](const char* name) -> engine::UIButton* {
        engine::Transform* child = GetTransform()->Find(name);
        return child ? child->GetGameObject()->GetComponent<engine::UIButton>() : nullptr;
    };
    mLeftButton = find("Left");
    mRightButton = find("Right");
    mUpButton = find("Up");
    mDownButton = find("Down");
    mLeftDownButton = find("LeftDown");
    mRightDownButton = find("RightDown");
    mLeftUpButton = find("LeftUp");
    mRightUpButton = find("RightUp");
}

// The straight button is tested before the diagonals, so Left with LeftUp stays at -1 instead of
// adding up to -1.707. Opposite sides do add: Left with RightUp gives -1 + 0.707 = -0.293.
float VirtualDpad::GetHorizontal() const {
    float left = Pressed(mLeftButton)                                   ? -1.0f
                 : (Pressed(mLeftUpButton) || Pressed(mLeftDownButton)) ? -kDiagonal
                                                                        : 0.0f;
    float right = Pressed(mRightButton)                                    ? 1.0f
                  : (Pressed(mRightUpButton) || Pressed(mRightDownButton)) ? kDiagonal
                                                                           : 0.0f;
    return left + right;
}

// Both parts are positive and the down part is subtracted: Down with LeftUp gives 0.707 - 1 =
// -0.293.
float VirtualDpad::GetVertical() const {
    float up = Pressed(mUpButton)                                    ? 1.0f
               : (Pressed(mLeftUpButton) || Pressed(mRightUpButton)) ? kDiagonal
                                                                     : 0.0f;
    float down = Pressed(mDownButton)                                      ? 1.0f
                 : (Pressed(mLeftDownButton) || Pressed(mRightDownButton)) ? kDiagonal
                                                                           : 0.0f;
    return up - down;
}
