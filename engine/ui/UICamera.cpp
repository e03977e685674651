// UI cameras: resolution sync and coordinate conversions.
#include "engine/ui/UICamera.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRoot.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UICamera)

void UICamera::DescribeFields(FieldTable<UICamera>&) {}

void UICamera::ResetStatics() {}

Camera* UICamera::GetCamera() const {
    return GetComponent<Camera>();
}

UIRoot* UICamera::GetRoot() const {
    return GetComponentInParent<UIRoot>();
}

void UICamera::Sync() {
    Camera* cam = GetCamera();
    if (!cam) return;
    UIRoot* root = GetRoot();
    int h = root ? root->GetActiveHeight() : std::max(Screen::GetHeight(), 1);
    cam->SetOrthographicSize(static_cast<float>(h) * 0.5f);
}

Rect UICamera::GetWorldView() const {
    Camera* cam = GetCamera();
    if (!cam) return {};
    return cam->GetWorldViewBounds(0.0f);
}

Vector3 UICamera::ScreenToWorldPoint(Vector2 screen) const {
    Camera* cam = GetCamera();
    if (!cam) return {screen.x, screen.y, 0.0f};
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, 0.0f};
}

Vector2 UICamera::WorldToScreenPoint(Vector3 world) const {
    Camera* cam = GetCamera();
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

UICamera* UICamera::FindCameraForLayer(int layer) {
    auto* m = UIModule::Get();
    if (!m) return nullptr;
    for (UICamera* c : m->GetCameras()) {
        Camera* cam = c->GetCamera();
        if (cam && cam->IsActiveAndEnabled() && ((cam->GetCullingMask() >> layer) & 1u)) return c;
    }
    return nullptr;
}

std::vector<UICamera*> UICamera::GetAll() {
    std::vector<UICamera*> out;
    if (auto* m = UIModule::Get()) out = m->GetCameras();
    std::stable_sort(out.begin(), out.end(), [](UICamera* a, UICamera* b) {
        Camera* ca = a->GetCamera();
        Camera* cb = b->GetCamera();
        float da = ca ? ca->GetDepth() : 0.0f, db = cb ? cb->GetDepth() : 0.0f;
        return da > db;
    });
    return out;
}

void UICamera::Awake() {
    Camera* cam = GetCamera();
    if (!cam) {
        cam = GetGameObject()->AddComponent<Camera>();
        cam->SetClearFlags(Camera::ClearFlags::Depth);
        cam->SetCullingMask(1u << GetGameObject()->GetLayer());
    }
    Sync();
}

void UICamera::OnEnable() {
    if (auto* m = UIModule::Get()) m->AddCamera(this);
}

void UICamera::OnDisable() {
    if (auto* m = UIModule::Get()) m->RemoveCamera(this);
}

}  // namespace engine
