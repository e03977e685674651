// Slide-in panels.
#include "input_ui/Ws4BasePanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Uses the position tween on the panel's own object as the panel's state: the tween's direction
// tells both Hide and the finish handler which way the panel is going. Show starts the tween
// forward and Hide starts it in reverse. The tween's end comes back through OnFinishedTween, which
// switches the buttons on or the object off. Without a tween, Show and Hide take those last steps
// themselves.
ENGINE_REGISTER_COMPONENT(Ws4BasePanel)

void Ws4BasePanel::Awake() {
    m_tweenPosition = GetComponent<engine::TweenPosition>();
    if (engine::TweenPosition* tween = m_tweenPosition.Get())
        tween->AddOnFinished([this] { OnFinishedTween(); }, this);
}

void Ws4BasePanel::RegisterButton(Ws4Button* button) {
    if (!button) return;
    if (std::any_of(m_buttons.begin(), m_buttons.end(),
                    [button](const auto& b) { return b.Get() == button; }))
        return;
    m_buttons.emplace_back(button);
}

void Ws4BasePanel::Show(engine::Transform* parent) {
    if (parent) {
        GetTransform()->SetParent(parent, false);
        GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    GetGameObject()->SetActive(true);
    ResetTweens();
    if (!m_tweenPosition) ToggleButtonsEnabled(true);
    OnShow();
}

void Ws4BasePanel::ResetTweens() {
    engine::TweenPosition* tween = m_tweenPosition.Get();
    if (!tween) return;
    // Forward has to be set before the reset, or a panel caught sliding out would be reset while
    // its direction is still Reverse; the second call then sets it running.
    tween->PlayForward();
    tween->ResetToBeginning();
    tween->PlayForward();
}

void Ws4BasePanel::Hide() {
    engine::TweenPosition* tween = m_tweenPosition.Get();
    if (!tween) {
        ToggleButtonsEnabled(false);
        GetGameObject()->SetActive(false);
        return;
    }
    const bool slidingOut = tween->GetDirection() == engine::UITweener::Direction::Reverse;
    // Nothing here turns the direction back after a slide-out, so inactive plus Reverse means
    // there is nothing left to hide.
    if (!GetGameObject()->ActiveSelf() && slidingOut) return;
    ToggleButtonsEnabled(false);
    tween->PlayReverse();
}

void Ws4BasePanel::SetIsFrontEnd(bool isFrontEnd) {
    if (isFrontEnd) {
        Set2D();
    } else {
        Set3D();
    }
}

void Ws4BasePanel::Set2D() {
    for (const auto& ref : m_buttons) {
        if (Ws4Button* b = ref.Get()) b->Set2D();
    }
}

void Ws4BasePanel::Set3D() {
    for (const auto& ref : m_buttons) {
        if (Ws4Button* b = ref.Get()) b->Set3D();
    }
}

void Ws4BasePanel::ToggleButtonsEnabled(bool enabled) {
    for (const auto& ref : m_buttons) {
        if (Ws4Button* b = ref.Get()) b->SetEnabled(enabled);
    }
}

void Ws4BasePanel::OnFinishedTween() {
    engine::TweenPosition* tween = m_tweenPosition.Get();
    if (!tween) return;
    if (tween->GetDirection() == engine::UITweener::Direction::Reverse) {
        GetGameObject()->SetActive(false);
    } else {
        ToggleButtonsEnabled(true);
    }
}
