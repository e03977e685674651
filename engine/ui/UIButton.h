// A clickable control: Normal / Hover / Pressed / Disabled looks (colour and sprite) and click handlers.
//
// The look is applied to the tween target (its own object unless set): the UIWidget there takes
// the state's colour, fading over Duration real seconds, and a UISprite there the state's sprite
// (a state without a sprite name shows the normal sprite). The normal colour is the widget's
// colour when the button first needs it. A disabled button shows Disabled and ignores events and
// "OnClick". The pointer gives Hover (mouse over it) and Pressed; under the Controller scheme the
// selection shows Hover.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIWidget;

class UIButton : public Component, public UIEventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    State GetState() const { return m_State; }
    // Shows the state; immediate skips the colour fade.
    void SetState(State state, bool immediate);

    bool IsEnabled() const { return m_IsEnabled; }
    // Disabled shows Disabled at once; enabled goes back to Normal.
    void SetIsEnabled(bool enabled);

    // Click handlers, called in order on a click (and on the message "OnClick").
    template <class F>
    EventKey AddOnClick(F&& handler, const Object* owner = nullptr) {
        return m_OnClick.Add(std::forward<F>(handler), owner);
    }
    // Replaces every handler by this one.
    template <class F>
    EventKey SetOnClick(F&& handler, const Object* owner = nullptr) {
        m_OnClick.Clear();
        return m_OnClick.Add(std::forward<F>(handler), owner);
    }
    Event<>& Clicked() { return m_OnClick; }
    // The button whose handlers are running; null outside them.
    static UIButton* GetCurrent();

    // The object that shows the looks.
    GameObject* GetTweenTarget() const;
    Color GetDefaultColor();
    void SetDefaultColor(Color c);
    Color GetStateColor(State state);
    void SetStateColor(State state, Color c);
    const std::string& GetStateSprite(State state) const;
    void SetStateSprite(State state, std::string name);

    // Runs the click handlers (what a click does); nothing when disabled.
    void OnClick() override;
    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnSelect(bool selected) override;
    void OnDragOver(GameObject* dragged) override;
    void OnDragOut(GameObject* dragged) override;

    static void DescribeFields(FieldTable<UIButton>& f);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Data fields.
    Ref<GameObject> m_TweenTarget;
    std::string m_NormalSprite;
    std::string m_HoverSprite;
    std::string m_PressedSprite;
    std::string m_DisabledSprite;
    Color m_HoverColor{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    Color m_PressedColor{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    Color m_DisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float m_Duration = 0.2f;
    bool m_IsEnabled = true;

private:
    void CaptureDefaults();
    UIWidget* TargetWidget() const;
    void ApplySprite();

    State m_State = State::Normal;
    bool m_Captured = false;
    Color m_DefaultColor = Color::white();
    Color m_FadeFrom = Color::white();
    Color m_FadeTo = Color::white();
    float m_FadeTime = 0.0f;
    bool m_Fading = false;
    bool m_Pressed = false;
    bool m_Hovered = false;
    Event<> m_OnClick;
};
ENGINE_ENUM_NAMES(UIButton::State, Normal, Hover, Pressed, Disabled)

}  // namespace engine
