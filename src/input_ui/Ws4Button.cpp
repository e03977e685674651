// Slide-in panel buttons.
#include "input_ui/Ws4Button.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIHitArea.h"

// Keeps a panel button to a single hit area, sized by its sprite and on only while the component
// is enabled. Set2D and Set3D both lead to FitHitArea; enabling or disabling the component later
// just switches the area that is there.
ENGINE_REGISTER_COMPONENT(Ws4Button)

engine::UIButton* Ws4Button::Button() {
    if (!m_button) m_button = GetComponent<engine::UIButton>();
    return m_button.Get();
}

engine::UISprite* Ws4Button::Sprite() {
    if (!m_sprite) m_sprite = GetComponent<engine::UISprite>();
    return m_sprite.Get();
}

engine::UILabel* Ws4Button::Label() {
    if (!m_label) m_label = GetComponentInChildren<engine::UILabel>(true);
    return m_label.Get();
}

void Ws4Button::FitHitArea() {
    std::vector<engine::UIHitArea*> areas;
    GetGameObject()->GetComponents<engine::UIHitArea>(areas);
    // Starts at 1: the first area is kept and reused, the surplus ones go at once.
    for (size_t i = 1; i < areas.size(); ++i) engine::DestroyImmediate(areas[i]);
    engine::UIHitArea* area =
        areas.empty() ? GetGameObject()->AddComponent<engine::UIHitArea>() : areas.front();
    // A button fitted while disabled must not gain a live area, since OnDisable has already run.
    area->SetEnabled(IsEnabled());
    engine::UISprite* sprite = Sprite();
    if (!sprite) {
        engine::Log::Warning("Ws4Button: no sprite to size the hit area by", GetGameObject()->GetName());
        return;
    }
    sprite->SetAutoResizeHitArea(true);
}

void Ws4Button::EnableHitArea(bool on) {
    if (auto* area = GetComponent<engine::UIHitArea>()) area->SetEnabled(on);
}

void Ws4Button::OnEnable() {
    EnableHitArea(true);
}

void Ws4Button::OnDisable() {
    EnableHitArea(false);
}
