// Pinch and wheel zoom.
#include "world/CameraZoom.h"

#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

// Turns wheel movement and the spread of two fingers into changes of the camera's orthographic
// size. Update handles the wheel first, then the touch phases: a touch that begins while two are
// down stores its anchor, and later frames compare the present spread with that of the anchors.
// Both inputs end here, where the new size is held within the limits and read back from the
// camera.
float CameraZoom::Zoom(float sizeDelta) {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return 0.0f;
    float size = camera->GetOrthographicSize() + sizeDelta;
    if (size > MaximumZoom) {
        size = MaximumZoom;
    } else if (size < MinimumZoom) {
        size = MinimumZoom;
    }
    camera->SetOrthographicSize(size);
    return camera->GetOrthographicSize();
}

void CameraZoom::Update() {
    using engine::Input;
    using engine::TouchPhase;
    const float wheel = Input::MouseScrollDelta().y;
    // Negated because a smaller size is a closer view: a scroll of +1 takes size 5 to 4.5.
    if (wheel != 0.0f) Zoom(-wheel * WheelZoomStep);

    if (Input::TouchCount() != 2) {
        m_GestureLogged = false;
        return;
    }
    const engine::Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    bool began = false;
    if (t0.phase == TouchPhase::Began) {
        m_TouchZeroAnchorPos = t0.position;
        began = true;
    }
    if (t1.phase == TouchPhase::Ended || t1.phase == TouchPhase::Canceled) return;
    if (t1.phase == TouchPhase::Began) {
        m_TouchOneAnchorPos = t1.position;
        began = true;
    }
    // Checked after both touches, so two fingers landing in the same frame both store their
    // anchors.
    if (began) {
        m_GestureLogged = false;
        return;
    }
    if (t0.phase != TouchPhase::Moved && t0.phase != TouchPhase::Stationary) return;

    const engine::Vector2 deltaAnchor = m_TouchZeroAnchorPos - m_TouchOneAnchorPos;
    const engine::Vector2 delta = t0.position - t1.position;
    // Anchors 200 pixels apart and fingers now 300 apart give -100, which at the default speed
    // takes 0.01 off the size on each such frame.
    const float mag = deltaAnchor.Magnitude() - delta.Magnitude();
    const float newSize = Zoom(mag * ZoomSpeed);
    if (!m_GestureLogged) {
        m_GestureLogged = true;
        char line[192];
        std::snprintf(line, sizeof line,
                      " ====> Camera: deltaAnchor=(%.1f, %.1f)   delta=(%.1f, %.1f)    mag=%g  newSize=%g",
                      deltaAnchor.x, deltaAnchor.y, delta.x, delta.y, mag, newSize);
        engine::Log::Debug(line);
    }
}

void CameraZoom::DescribeFields(engine::FieldTable<CameraZoom>& f) {
    ENGINE_FIELD(f, MinimumZoom);
    ENGINE_FIELD(f, MaximumZoom);
    ENGINE_FIELD(f, ZoomSpeed);
    ENGINE_FIELD(f, WheelZoomStep);
}

ENGINE_REGISTER_COMPONENT(CameraZoom)
