// The safe-area fit of a camera's viewport.
#include "input_ui/SafeAreaAdjust.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/os/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER_COMPONENT(SafeAreaAdjust)

float SafeAreaAdjust::maxAspectRatio = 2.0f;

engine::Rect SafeAreaAdjust::ViewportFor(engine::Rect safe, float screenWidth, float screenHeight) {
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
    float w = safe.width, h = safe.height;
    float left = safe.x / screenWidth;
    if (h > 0.0f && w / h > maxAspectRatio) {
        const float excess = w - maxAspectRatio * h;
        w = maxAspectRatio * h;
        left += excess * 0.5f / screenWidth;
    }
    const float width = screenWidth > w ? w / screenWidth : 1.0f;
    const float height = screenHeight > h ? h / screenHeight : 1.0f;
    return {left, safe.y / screenHeight, width, height};
}

void SafeAreaAdjust::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("SafeAreaAdjust: no camera on this object", GetGameObject()->GetName());
        return;
    }
    camera->SetRect(ViewportFor(engine::DeviceInfo::GetSafeArea(),
                                static_cast<float>(engine::Screen::GetWidth()),
                                static_cast<float>(engine::Screen::GetHeight())));
}
