// The safe-area fit of a camera's viewport or a UI root's view.
#include "input_ui/SafeAreaAdjust.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/os/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"

// Keeps a viewport fitted to the safe area. Each frame Update compares the screen size and safe
// area with those stored by the last fit, and Fit runs only on a difference. Fit passes the result
// of ViewportFor to the UI root, or to the camera when there is no root.
ENGINE_REGISTER_COMPONENT(SafeAreaAdjust)

float SafeAreaAdjust::maxAspectRatio = 2.0f;

engine::Rect SafeAreaAdjust::ViewportFor(engine::Rect safe, float screenWidth, float screenHeight) {
    // Written as negations so that a NaN size also ends here, before any division.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
    float w = safe.width, h = safe.height;
    float left = safe.x / screenWidth;
    if (h > 0.0f && w / h > maxAspectRatio) {
        // The cut is split evenly: a safe area of 2400 x 1000 filling the screen has 400 excess,
        // so left is 200 / 2400 = 0.083 and the width 2000 / 2400 = 0.833.
        const float excess = w - maxAspectRatio * h;
        w = maxAspectRatio * h;
        left += excess * 0.5f / screenWidth;
    }
    const float width = screenWidth > w ? w / screenWidth : 1.0f;
    const float height = screenHeight > h ? h / screenHeight : 1.0f;
    return {left, safe.y / screenHeight, width, height};
}

void SafeAreaAdjust::Start() {
    if (!GetComponent<engine::Camera>() && !GetComponent<engine::UIRoot>()) {
        engine::Log::Warning("SafeAreaAdjust: no camera or UI root on this object",
                             GetGameObject()->GetName());
        return;
    }
    Fit();
}

void SafeAreaAdjust::FitIfChanged() {
    const engine::Rect safe = engine::DeviceInfo::GetSafeArea();
    if (engine::Screen::GetWidth() != m_FittedWidth || engine::Screen::GetHeight() != m_FittedHeight ||
        safe != m_FittedSafeArea)
        Fit();
}

void SafeAreaAdjust::Fit() {
    // Stored so that FitIfChanged stays quiet until something differs.
    m_FittedWidth = engine::Screen::GetWidth();
    m_FittedHeight = engine::Screen::GetHeight();
    m_FittedSafeArea = engine::DeviceInfo::GetSafeArea();
    const engine::Rect view =
        ViewportFor(m_FittedSafeArea, static_cast<float>(m_FittedWidth), static_cast<float>(m_FittedHeight));
    if (auto* root = GetComponent<engine::UIRoot>()) {
        root->SetViewRect(view);
    } else if (auto* camera = GetComponent<engine::Camera>()) {
        camera->SetRect(view);
    }
}
