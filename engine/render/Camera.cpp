// Orthographic cameras and their coordinate conversions.
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {

// Maps points between world, viewport and screen, and builds the view that renderers draw with.
// World points are shifted by the tilt, taken relative to the camera, turned against its rotation
// and divided by the visible size; the way back undoes these steps in reverse. Screen points add
// the viewport's pixel rectangle, which follows the target's size. Enabling a camera registers it
// with the render module, which supplies the camera list and does the drawing. Without that module
// the conversions still work, using a default screen size.
ENGINE_REGISTER_COMPONENT(Camera)

void Camera::DescribeFields(FieldTable<Camera>& f) {
    ENGINE_FIELD(f, m_Size);
    ENGINE_FIELD(f, m_Depth);
    ENGINE_FIELD(f, m_ClearFlags);
    ENGINE_FIELD(f, m_Background);
}

// The conversions divide by the size, so zero, negative, infinite and NaN values are ignored.
void Camera::SetOrthographicSize(float size) {
    if (size > 0.0f && std::isfinite(size)) m_Size = size;
}

// A value accepted here overrides the viewport's own aspect until ResetAspect.
void Camera::SetAspect(float aspect) {
    if (aspect > 0.0f && std::isfinite(aspect)) {
        m_Aspect = aspect;
        m_AspectSet = true;
    }
}

float Camera::GetAspect() const {
    if (m_AspectSet) return m_Aspect;
    Rect p = GetPixelRect();
    // 1280 x 720 gives about 1.78; a viewport without height gives 1 instead of dividing by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

// Clamps the corners, not the size, so a part outside the target is cut off: x = -0.5 with width 1
// becomes 0 to 0.5. The max turns a negative width or height into an empty one.
void Camera::SetRect(Rect r) {
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    m_Rect = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The module keeps cameras in draw order, so it must be told when a depth changes.
void Camera::SetDepth(float depth) {
    m_Depth = depth;
    if (auto* m = RenderModule::Get()) m->CamerasReordered();
}

int Camera::TargetWidth() const {
    if (m_Target) return m_Target->Width();
    auto* m = RenderModule::Get();
    return m ? m->GetScreenWidth() : 1280;
}

int Camera::TargetHeight() const {
    if (m_Target) return m_Target->Height();
    auto* m = RenderModule::Get();
    return m ? m->GetScreenHeight() : 720;
}

Rect Camera::GetPixelRect() const {
    float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    return {m_Rect.x * w, m_Rect.y * h, m_Rect.width * w, m_Rect.height * h};
}

// Rounds the size alone, while BuildView rounds both edges, so the two can differ by a pixel.
int Camera::GetPixelWidth() const {
    return Mathf::RoundToInt(GetPixelRect().width);
}

int Camera::GetPixelHeight() const {
    return Mathf::RoundToInt(GetPixelRect().height);
}

// The axes cross: a turn about y moves points along x. A tilt.y of 30 degrees shifts a point by
// 0.5 units per unit of depth.
Vector2 Camera::TiltPerDepth() const {
    if (m_Tilt.x == 0.0f && m_Tilt.y == 0.0f) return {};
    return {std::sin(m_Tilt.y * Mathf::Deg2Rad), std::sin(m_Tilt.x * Mathf::Deg2Rad)};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    Vector3 c = t->GetPosition();
    float d = world.z - c.z;
    Vector2 tilt = TiltPerDepth();
    float dx = world.x + d * tilt.x - c.x, dy = world.y + d * tilt.y - c.y;
    float rx = dx, ry = dy;
    // Turns by the opposite of the camera's rotation. With the camera at 90 degrees, a point one
    // unit above it gives rx = 1, ry = 0 and appears to the right.
    if (const float degrees = t->GetRotation(); degrees != 0.0f) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        rx = dx * cs + dy * sn;
        ry = -dx * sn + dy * cs;
    }
    // With size 5 and aspect 16/9, halfW is 8.89, so a point 8.89 units right of the camera lands
    // at x = 1.
    float halfW = m_Size * GetAspect();
    return {0.5f + rx / (2.0f * halfW), 0.5f + ry / (2.0f * m_Size), d};
}

// Inverse of WorldToViewportPoint; a change to one must be mirrored in the other, or round trips
// drift.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = GetTransform();
    Vector3 c = t->GetPosition();
    float halfW = m_Size * GetAspect();
    float rx = (v.x - 0.5f) * 2.0f * halfW, ry = (v.y - 0.5f) * 2.0f * m_Size;
    float dx = rx, dy = ry;
    if (const float degrees = t->GetRotation(); degrees != 0.0f) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        dx = rx * cs - ry * sn;
        dy = rx * sn + ry * cs;
    }
    // The tilt was added along world axes before the turn, so it comes off after the turn is
    // undone.
    Vector2 tilt = TiltPerDepth();
    return {c.x + dx - v.z * tilt.x, c.y + dy - v.z * tilt.y, c.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = GetPixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

// A viewport without width or height maps to 0 on that axis instead of dividing by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = GetPixelRect();
    return {p.width > 0.0f ? (s.x - p.x) / p.width : 0.0f, p.height > 0.0f ? (s.y - p.y) / p.height : 0.0f,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::GetWorldViewBounds(float depth) const {
    float xs[2] = {0.0f, 1.0f};
    float minX = Mathf::Infinity, minY = Mathf::Infinity, maxX = -Mathf::Infinity, maxY = -Mathf::Infinity;
    // The mapping is linear at a fixed depth, so the four corners bound the whole view. At 45
    // degrees with size 5 and aspect 1, the box reaches 7.07 units each way instead of 5.
    for (float vx : xs) {
        for (float vy : xs) {
            Vector3 w = ViewportToWorldPoint({vx, vy, depth});
            minX = std::min(minX, w.x);
            maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y);
            maxY = std::max(maxY, w.y);
        }
    }
    return Rect::MinMax(minX, minY, maxX, maxY);
}

ViewTransform Camera::BuildView(int targetWidth, int targetHeight, IntRect& deviceViewport) const {
    float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    // Rounding edges instead of the width makes neighbours meet: on a target 1281 wide, two half
    // viewports both round 640.5 and share that column edge.
    int x0 = Mathf::RoundToInt(m_Rect.x * w), x1 = Mathf::RoundToInt((m_Rect.x + m_Rect.width) * w);
    // Device rows grow downwards; the viewport's y runs from the bottom.
    int yTop = Mathf::RoundToInt((1.0f - m_Rect.y - m_Rect.height) * h);
    // A viewport with y = 0 and height 0.5 on 720 rows gives rows 360 to 720, the lower half.
    int yBottom = Mathf::RoundToInt((1.0f - m_Rect.y) * h);
    deviceViewport = {x0, yTop, x1 - x0, yBottom - yTop};

    const Transform* t = GetTransform();
    Vector3 c = t->GetPosition();
    ViewTransform v;
    v.center = {c.x, c.y};
    v.cameraZ = c.z;
    v.tiltPerDepth = TiltPerDepth();
    float pw = m_Rect.width * w, ph = m_Rect.height * h;
    v.pixelsPerUnitY = ph / (2.0f * m_Size);
    float aspect = GetAspect();
    // A set aspect can make the axes differ: 1280 x 720 with size 5 and aspect 1 gives 128 pixels
    // per unit along x and 72 along y.
    v.pixelsPerUnitX = aspect > 0.0f ? pw / (2.0f * m_Size * aspect) : v.pixelsPerUnitY;
    v.rotation = t->GetRotation();
    float r = v.rotation * Mathf::Deg2Rad;
    v.cosR = std::cos(r);
    v.sinR = std::sin(r);
    v.deviceCenter = {m_Rect.x * w + pw * 0.5f, (1.0f - m_Rect.y) * h - ph * 0.5f};
    // Where the world's origin falls, rounded to a whole pixel; ToDevice uses it when there is no
    // rotation. With a centre of 640, camera x = 0.3 and 16 pixels per unit, 635.2 becomes 635.
    // The y term is added because rows grow downwards.
    v.snappedOrigin = {std::round(v.deviceCenter.x - v.center.x * v.pixelsPerUnitX),
                       std::round(v.deviceCenter.y + v.center.y * v.pixelsPerUnitY)};
    return v;
}

void Camera::Render() {
    auto* m = RenderModule::Get();
    if (!m) return;
    if (m_Target) {
        if (auto* d = m_Target->GetDevice()) {
            m->RenderCamera(*this, *d);
            m_Target->MarkChanged();
        }
    } else {
        m->RenderCamera(*this, m->GetScreenDevice());
    }
}

// Searches on each call, so changes of tag or enabled state show at once; among several, the first
// in draw order wins.
Camera* Camera::GetMain() {
    auto* m = RenderModule::Get();
    if (!m) return nullptr;
    for (Camera* c : GetAllCameras()) {
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::GetAllCameras() {
    // Gives the returned reference something lasting to point at when there is no module.
    static const std::vector<Camera*> none;
    auto* m = RenderModule::Get();
    return m ? m->GetCameras() : none;
}

void Camera::OnEnable() {
    if (auto* m = RenderModule::Get()) m->AddCamera(this);
}

// The module was handed a raw pointer in OnEnable, so it must be told before this camera goes
// away.
void Camera::OnDisable() {
    if (auto* m = RenderModule::Get()) m->RemoveCamera(this);
}

}  // namespace engine
