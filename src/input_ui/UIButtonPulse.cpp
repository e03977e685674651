// Idle pulsing of a button.
#include "input_ui/UIButtonPulse.h"

#include "engine/core/ComponentRegistry.h"

// Polls the button's state each frame and commands the tween only when its playing state disagrees
// with it.
ENGINE_REGISTER_COMPONENT(UIButtonPulse)

void UIButtonPulse::DescribeFields(engine::FieldTable<UIButtonPulse>& f) {
    ENGINE_FIELD(f, mButton);
}

void UIButtonPulse::Awake() {
    mTween = GetComponent<engine::UITweener>();
    if (!mButton || !mTween) SetEnabled(false);
}

void UIButtonPulse::Update() {
    engine::UIButton* button = mButton.Get();
    engine::UITweener* tween = mTween.Get();
    if (!button || !tween) return;
    const bool normal = button->GetState() == engine::UIButton::State::Normal;
    // A button that turns normal again during the run back waits here until the tween stops, then
    // the ping-pong starts afresh.
    if (normal && !tween->IsPlaying()) {
        tween->m_Style = engine::UITweener::Style::PingPong;
        tween->PlayForward();
    } else if (!normal && tween->IsPlaying()) {
        tween->m_Style = engine::UITweener::Style::Once;
        tween->PlayReverse();
    }
}
