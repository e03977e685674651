// The on-screen eight-way d-pad: eight toolkit buttons read as two axes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

// The buttons are found on the children "Left", "Right", "Up", "Down", "LeftDown", "RightDown",
// "LeftUp" and "RightUp" when the pad is created; a missing one never counts as pressed. A
// button counts while its toolkit state is Pressed (the finger is down on it and over it).
//   Horizontal = left part + right part: -1 for Left, else -0.707 for LeftUp or LeftDown, else 0;
//                +1 for Right, else +0.707 for RightUp or RightDown, else 0.
//   Vertical   = up part - down part: 1 for Up, else 0.707 for LeftUp or RightUp, else 0; the
//                down part likewise with Down, LeftDown and RightDown.
// So Left and Right together give 0, and a diagonal gives 0.707 on each axis.
class VirtualDpad : public engine::Component {
public:
    static constexpr float kDiagonal = 0.707f;

    float GetHorizontal() const;
    float GetVertical() const;

    void Awake() override;

    engine::Ref<engine::UIButton> mLeftButton;
    engine::Ref<engine::UIButton> mRightButton;
    engine::Ref<engine::UIButton> mUpButton;
    engine::Ref<engine::UIButton> mDownButton;
    engine::Ref<engine::UIButton> mLeftDownButton;
    engine::Ref<engine::UIButton> mRightDownButton;
    engine::Ref<engine::UIButton> mLeftUpButton;
    engine::Ref<engine::UIButton> mRightUpButton;
};
