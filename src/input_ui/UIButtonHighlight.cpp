// The following glyph.
#include "input_ui/UIButtonHighlight.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Keeps a button glyph at a target's position plus m_offset. SetTarget switches the object on and
// moves it under the target's parent, SetButton picks the sprite, and LateUpdate then follows the
// target. RemoveTarget, or a target that no longer resolves, switches the object off. m_bToggleOn
// carries a request from SetTarget to the next LateUpdate.
ENGINE_REGISTER_COMPONENT(UIButtonHighlight)

const std::vector<std::string>& UIButtonHighlight::DefaultGlyphs() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const std::vector<std::string> glyphs = {
        "XboxButton_A_64",
        "XboxButton_B_64",
        "XboxButton_X_64",
        "XboxButton_Y_64",
        "RT _64",
        "LT_64",
        "Bumper_RB_64Square",
        "Bumper_LB_64Square",
        "Menu_64",
        "XboxControllerDpad_64a",
        "XboxControllerDpad_64c",
        "XboxControllerDpad_64d",
        "XboxControllerDpad_64b",
        "",
    };
    return glyphs;
}

void UIButtonHighlight::DescribeFields(engine::FieldTable<UIButtonHighlight>& f) {
    ENGINE_FIELD(f, m_buttons);
    ENGINE_FIELD(f, m_button_image);
    ENGINE_FIELD(f, m_target);
    ENGINE_FIELD(f, m_offset);
}

void UIButtonHighlight::SetTarget(engine::Transform* value) {
    m_target = value;
    if (!value) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    m_bToggleOn = true;
    GetTransform()->SetParent(value->GetParent());
    // Set after the move to the new parent, so the scale of one is relative to that parent.
    GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
}

void UIButtonHighlight::SetTarget(engine::Transform* value, Buttons button) {
    SetTarget(value);
    // Runs even when the target is null: the object is then off, but the button is remembered.
    SetButton(button);
}

void UIButtonHighlight::SetButton(Buttons button) {
    const int index = static_cast<int>(button);
    // None is the highest value accepted and is itself valid; a number outside the range is logged
    // and the current glyph stays.
    if (index < 0 || index > static_cast<int>(Buttons::None)) {
        engine::Log::Error("Not a controller button: " + std::to_string(index), GetName());
        return;
    }
    if (button == m_button) return;
    m_button = button;
    const std::string glyph =
        static_cast<size_t>(index) < m_buttons.size() ? m_buttons[static_cast<size_t>(index)] : "";
    if (engine::UISprite* image = m_button_image.Get()) image->SetSpriteName(glyph);
}

void UIButtonHighlight::RemoveTarget() {
    m_target.Reset();
    GetGameObject()->SetActive(false);
}

bool UIButtonHighlight::isShowing() const {
    return GetGameObject()->ActiveInHierarchy();
}

void UIButtonHighlight::LateUpdate() {
    engine::Transform* target = m_target.Get();
    if (!target) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (m_bToggleOn) {
        // Cleared first, so the object is switched off and on again once for each SetTarget, not
        // on every LateUpdate.
        m_bToggleOn = false;
        GetGameObject()->SetActive(false);
        GetGameObject()->SetActive(true);
    }
    // The position is read anew on each call, so a moving target is followed.
    GetTransform()->SetPosition(target->GetPosition() + m_offset);
}
