// Pulses a button while it is idle, with the tween on its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITweener.h"

// In the normal state the tween ping-pongs; hovered, pressed or disabled it runs back once to its
// start. Switches itself off when created without the button or the tween.
class UIButtonPulse : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<UIButtonPulse>& f);
    void Awake() override;
    void Update() override;

    engine::Ref<engine::UIButton> mButton;
    engine::Ref<engine::UITweener> mTween;
};
