// A screen canvas for a plain camera.
#include "engine/ui/UIScreenCanvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

// Keeps the camera on the same object at an orthographic size that maps one world unit to one
// pixel, refreshed each LateUpdate so it follows a resize.
ENGINE_REGISTER_COMPONENT(UIScreenCanvas)

void UIScreenCanvas::DescribeFields(FieldTable<UIScreenCanvas>&) {}

Camera* UIScreenCanvas::GetCamera() const {
    return GetGameObject()->GetComponent<Camera>();
}

void UIScreenCanvas::Awake() {
    if (!GetCamera()) GetGameObject()->AddComponent<Camera>();
    Sync();
}

void UIScreenCanvas::Sync() {
    // The orthographic size is half the visible height: 1080 pixels give 540. A height of 0 counts
    // as 1, so the size never reaches 0.
    if (Camera* camera = GetCamera())
        camera->SetOrthographicSize(std::max(1, camera->GetPixelHeight()) * 0.5f);
}

Vector3 UIScreenCanvas::ViewportToWorld(Vector2 viewport) const {
    Camera* camera = GetCamera();
    if (!camera) return {};
    Vector3 p = camera->ViewportToWorldPoint({viewport.x, viewport.y, 0.0f});
    // Drops the camera's depth so the point lies on the z = 0 plane.
    p.z = 0.0f;
    return p;
}

}  // namespace engine
