// The selected look of a text field.
#include "input_ui/UIInputHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Mirrors the text field's selected flag into the background's sprite name by polling. Awake finds
// the two components, Start shows the first look, and Update redraws only when the flag differs
// from the cached one.
ENGINE_REGISTER_COMPONENT(UIInputHelper)

void UIInputHelper::DescribeFields(engine::FieldTable<UIInputHelper>& f) {
    ENGINE_FIELD(f, m_SelectedSpriteName);
    ENGINE_FIELD(f, m_UnselectedSpriteName);
}

void UIInputHelper::Awake() {
    m_BackgroundSprite = GetComponent<engine::UISprite>();
    m_InputControl = GetComponent<engine::UIInput>();
    // Collected rather than returned early, so an object lacking both components logs both errors.
    bool ok = true;
    if (!m_BackgroundSprite) {
        engine::Log::Error("UIInputHelper: no background sprite on this object", GetGameObject()->GetName());
        ok = false;
    }
    if (!m_InputControl) {
        engine::Log::Error("UIInputHelper: no text input on this object", GetGameObject()->GetName());
        ok = false;
    }
    if (!ok) SetEnabled(false);
}

// Picks the sprite from the cache, not from the input, so callers update the cache first.
void UIInputHelper::Show() {
    if (engine::UISprite* s = m_BackgroundSprite.Get())
        s->SetSpriteName(m_IsSelectedCache ? m_SelectedSpriteName : m_UnselectedSpriteName);
}

void UIInputHelper::Start() {
    engine::UIInput* input = m_InputControl.Get();
    if (!input) return;
    m_IsSelectedCache = input->uiElementSelected;
    // Shown without a comparison: the cache starts false, so Update would see no change on an
    // unselected field and leave its sprite unset.
    Show();
}

void UIInputHelper::Update() {
    engine::UIInput* input = m_InputControl.Get();
    if (!input || input->uiElementSelected == m_IsSelectedCache) return;
    m_IsSelectedCache = input->uiElementSelected;
    Show();
}
