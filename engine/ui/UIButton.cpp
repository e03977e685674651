// Button states, looks and click handlers.
#include "engine/ui/UIButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Turns pointer, selection and enable events into one of four states and shows it on the tween
// target. The handlers keep the m_Pressed and m_Hovered flags and pass the resulting state to
// SetState, which swaps the sprite at once and sets the colour or starts a fade that Update
// carries on. The normal look is captured from the target once, before a state first changes it.
// Clicks go through OnClick, which marks the running button for GetCurrent.
ENGINE_REGISTER_COMPONENT(UIButton)
ENGINE_REGISTER_MESSAGE(UIButton, "OnClick", &UIButton::OnClick)

namespace {
UIButton* s_Current = nullptr;
}

void UIButton::DescribeFields(FieldTable<UIButton>& f) {
    ENGINE_FIELD(f, m_TweenTarget);
    ENGINE_FIELD(f, m_NormalSprite);
    ENGINE_FIELD(f, m_HoverSprite);
    ENGINE_FIELD(f, m_PressedSprite);
    ENGINE_FIELD(f, m_DisabledSprite);
    ENGINE_FIELD(f, m_HoverColor);
    ENGINE_FIELD(f, m_PressedColor);
    ENGINE_FIELD(f, m_DisabledColor);
    ENGINE_FIELD(f, m_Duration);
    ENGINE_FIELD(f, m_IsEnabled);
}

UIButton* UIButton::GetCurrent() {
    return s_Current;
}

GameObject* UIButton::GetTweenTarget() const {
    if (GameObject* go = m_TweenTarget.Get()) return go;
    return GetGameObject();
}

UIWidget* UIButton::TargetWidget() const {
    return GetTweenTarget()->GetComponent<UIWidget>();
}

// Must run before any look is applied, or a hover or disabled colour would be kept as the normal
// one. A normal sprite name that is already set wins over the one on the target. Without a widget
// the default colour stays white.
void UIButton::CaptureDefaults() {
    if (m_Captured) return;
    m_Captured = true;
    if (UIWidget* w = TargetWidget()) m_DefaultColor = w->GetColor();
    if (m_NormalSprite.empty()) {
        if (auto* s = GetTweenTarget()->GetComponent<UISprite>()) m_NormalSprite = s->GetSpriteName();
    }
}

Color UIButton::GetDefaultColor() {
    CaptureDefaults();
    return m_DefaultColor;
}

void UIButton::SetDefaultColor(Color c) {
    // Captures first, so that a later capture can't overwrite the colour given here.
    CaptureDefaults();
    m_DefaultColor = c;
    if (m_State == State::Normal) SetState(State::Normal, true);
}

Color UIButton::GetStateColor(State state) {
    switch (state) {
        case State::Normal:
            return GetDefaultColor();
        case State::Hover:
            return m_HoverColor;
        case State::Pressed:
            return m_PressedColor;
        case State::Disabled:
            break;
    }
    return m_DisabledColor;
}

void UIButton::SetStateColor(State state, Color c) {
    switch (state) {
        case State::Normal:
            SetDefaultColor(c);
            // Returns early because SetDefaultColor has already redrawn the button if it shows
            // Normal.
            return;
        case State::Hover:
            m_HoverColor = c;
            break;
        case State::Pressed:
            m_PressedColor = c;
            break;
        case State::Disabled:
            m_DisabledColor = c;
            break;
    }
    if (state == m_State) SetState(m_State, true);
}

const std::string& UIButton::GetStateSprite(State state) const {
    switch (state) {
        case State::Normal:
            return m_NormalSprite;
        case State::Hover:
            return m_HoverSprite;
        case State::Pressed:
            return m_PressedSprite;
        case State::Disabled:
            break;
    }
    return m_DisabledSprite;
}

void UIButton::SetStateSprite(State state, std::string name) {
    CaptureDefaults();
    switch (state) {
        case State::Normal:
            m_NormalSprite = std::move(name);
            break;
        case State::Hover:
            m_HoverSprite = std::move(name);
            break;
        case State::Pressed:
            m_PressedSprite = std::move(name);
            break;
        case State::Disabled:
            m_DisabledSprite = std::move(name);
            break;
    }
    if (state == m_State) ApplySprite();
}

void UIButton::ApplySprite() {
    auto* s = GetTweenTarget()->GetComponent<UISprite>();
    if (!s) return;
    const std::string& name = GetStateSprite(m_State);
    s->SetSpriteName(name.empty() ? m_NormalSprite : name);
}

// Doesn't look at m_IsEnabled; the callers choose the state that fits.
void UIButton::SetState(State state, bool immediate) {
    CaptureDefaults();
    m_State = state;
    ApplySprite();
    UIWidget* w = TargetWidget();
    if (!w) return;
    Color to = GetStateColor(state);
    if (immediate || m_Duration <= 0.0f) {
        m_Fading = false;
        w->SetColor(to);
        return;
    }
    // Starts from the colour on screen, not from the old state's colour, so a state change in the
    // middle of a fade doesn't jump.
    m_FadeFrom = w->GetColor();
    m_FadeTo = to;
    m_FadeTime = 0.0f;
    m_Fading = true;
}

void UIButton::SetIsEnabled(bool enabled) {
    if (enabled == m_IsEnabled) return;
    m_IsEnabled = enabled;
    // A press held while the button is switched either way is forgotten, but the hover flag is
    // kept to choose the look on enabling.
    m_Pressed = false;
    SetState(enabled ? (m_Hovered ? State::Hover : State::Normal) : State::Disabled, true);
}

void UIButton::OnClick() {
    if (!m_IsEnabled || !IsActiveAndEnabled()) return;
    // Handlers may click another button; the outer one is put back afterwards, so GetCurrent stays
    // right in nested clicks.
    UIButton* outer = s_Current;
    s_Current = this;
    m_OnClick.Raise();
    s_Current = outer;
}

void UIButton::OnHover(bool over) {
    // Recorded even while disabled or pressed, so that enabling or releasing the button later
    // picks the right look.
    m_Hovered = over;
    if (!m_IsEnabled || m_Pressed) return;
    SetState(over ? State::Hover : State::Normal, false);
}

void UIButton::OnPress(bool pressed) {
    if (!m_IsEnabled) return;
    m_Pressed = pressed;
    SetState(pressed ? State::Pressed : (m_Hovered ? State::Hover : State::Normal), false);
}

void UIButton::OnSelect(bool selected) {
    // Under a used mouse or a finger the hover state comes from the pointer, not the selection.
    if (!UICamera::ShowsSelection()) return;
    if (!m_IsEnabled || m_Pressed) return;
    // Shares the flag with the pointer's hover, so a selected button returns to Hover after a
    // press.
    m_Hovered = selected;
    SetState(selected ? State::Hover : State::Normal, false);
}

void UIButton::OnDragOver(GameObject* dragged) {
    if (!m_IsEnabled || dragged != GetGameObject() || !m_Pressed) return;
    SetState(State::Pressed, false);
}

// Only a drag that began on this button counts. m_Pressed stays set, so dragging back over the
// button shows Pressed again.
void UIButton::OnDragOut(GameObject* dragged) {
    if (!m_IsEnabled || dragged != GetGameObject() || !m_Pressed) return;
    SetState(State::Normal, false);
}

void UIButton::Start() {
    CaptureDefaults();
    // Selected before it started (a screen that selects its button as it opens): drawn selected.
    if (UICamera::GetSelectedObject() == GetGameObject() && UICamera::ShowsSelection() &&
        m_State == State::Normal) {
        m_Hovered = true;
        // Set directly because the SetState call below applies it, unless the button is disabled.
        m_State = State::Hover;
    }
    SetState(m_IsEnabled ? m_State : State::Disabled, true);
}

void UIButton::OnEnable() {
    // Before Start has run there is nothing to restore; Start draws the first look itself.
    if (!HasStarted()) return;
    // A selection made while the object came back (a FirstSelection beside it) keeps its look.
    m_Hovered = UICamera::GetSelectedObject() == GetGameObject() && UICamera::ShowsSelection();
    SetState(m_IsEnabled ? (m_Hovered ? State::Hover : State::Normal) : State::Disabled, true);
}

void UIButton::OnDisable() {
    // Both flags are cleared so the button doesn't come back pressed; OnEnable works out the hover
    // again from the selection. The immediate SetState also ends a running fade.
    m_Pressed = false;
    m_Hovered = false;
    if (HasStarted()) SetState(m_IsEnabled ? State::Normal : State::Disabled, true);
}

void UIButton::Update() {
    if (!m_Fading) return;
    UIWidget* w = TargetWidget();
    if (!w) {
        m_Fading = false;
        return;
    }
    m_FadeTime += Time::UnscaledDeltaTime();
    // The duration may be set to 0 during a fade; t is then 1 and the fade ends in this frame
    // without dividing by zero. With 0.2 s, 0.05 s in gives t = 0.25.
    float t = m_Duration > 0.0f ? m_FadeTime / m_Duration : 1.0f;
    w->SetColor(Color::Lerp(m_FadeFrom, m_FadeTo, t));
    if (t >= 1.0f) m_Fading = false;
}

}  // namespace engine
