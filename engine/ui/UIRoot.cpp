// UI roots: virtual resolution, the root list and broadcasts.
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIRoot)

void UIRoot::DescribeFields(FieldTable<UIRoot>& f) {
    ENGINE_FIELD(f, m_Scaling);
    ENGINE_FIELD(f, m_ManualHeight);
}

int UIRoot::GetActiveHeight() const {
    if (m_Scaling == Scaling::PixelPerfect) return std::max(Screen::GetHeight(), 1);
    return std::max(m_ManualHeight, 1);
}

float UIRoot::GetActiveWidth() const {
    float sh = static_cast<float>(std::max(Screen::GetHeight(), 1));
    return static_cast<float>(GetActiveHeight()) * static_cast<float>(std::max(Screen::GetWidth(), 1)) / sh;
}

float UIRoot::GetPixelSizeAdjustment() const {
    return static_cast<float>(GetActiveHeight()) / static_cast<float>(std::max(Screen::GetHeight(), 1));
}

Rect UIRoot::GetWorldView() const {
    Vector3 p = GetTransform()->GetPosition();
    float w = GetActiveWidth(), h = static_cast<float>(GetActiveHeight());
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

const std::vector<UIRoot*>& UIRoot::GetAll() {
    static const std::vector<UIRoot*> none;
    auto* m = UIModule::Get();
    return m ? m->GetRoots() : none;
}

void UIRoot::Broadcast(std::string_view message, const std::string& text) {
    std::vector<Ref<UIRoot>> roots(GetAll().begin(), GetAll().end());
    for (auto& r : roots) {
        if (UIRoot* root = r.Get()) engine::BroadcastMessage(root->GetGameObject(), message, text);
    }
}

UIRoot* UIRoot::Create(std::string_view name, int manualHeight) {
    int uiLayer = LayerMask::NameToLayer("UI");
    if (uiLayer < 0) uiLayer = 5;
    GameObject* go = GameObject::Create(name);
    go->SetLayer(uiLayer);
    auto* root = go->AddComponent<UIRoot>();
    root->m_ManualHeight = manualHeight;
    GameObject* camGo = GameObject::Create("Camera", go->GetTransform());
    camGo->SetLayer(uiLayer);
    camGo->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetCullingMask(1u << uiLayer);
    cam->SetClearFlags(Camera::ClearFlags::Depth);
    cam->SetDepth(10.0f);
    camGo->AddComponent<UICamera>();
    return root;
}

void UIRoot::OnEnable() {
    if (auto* m = UIModule::Get()) m->AddRoot(this);
}

void UIRoot::OnDisable() {
    if (auto* m = UIModule::Get()) m->RemoveRoot(this);
}

}  // namespace engine
