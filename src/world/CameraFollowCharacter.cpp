// Following a character with the camera.
#include "world/CameraFollowCharacter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "input_ui/SafeAreaAdjust.h"

// Moves the camera towards its target once per physics step, in a fixed order: refit the viewport,
// refresh the bounds, smooth, clamp, snap to pixels. SetupCameraBounds stores the map size, and
// ComputeBounds turns it into limits for the camera's centre, remembering the size and aspect it
// used so that TrackPlayer can tell when they are out of date. The target is read through this
// method alone, and its false result stops the whole step.
bool CameraFollowCharacter::GetTargetPosition(engine::Vector3& out) const {
    const engine::Transform* target = trackedCharacter.Get();
    if (!target) return false;
    out = target->GetPosition();
    return true;
}

void CameraFollowCharacter::SetupCameraBounds(engine::Vector2 mapBounds) {
    m_MapBounds = mapBounds;
    m_HasMapBounds = true;
    // Without a camera the map size is still kept, and TrackPlayer works the bounds out once it
    // finds one.
    if (const engine::Camera* camera = GetComponent<engine::Camera>()) ComputeBounds(*camera);
}

void CameraFollowCharacter::ComputeBounds(const engine::Camera& camera) {
    const float size = camera.GetOrthographicSize();
    const float aspect = camera.GetAspect();
    // The map runs right from x = 0 and down from y = 0. A 100 x 80 map with size 5 and aspect 1.6
    // gives x 8..92 and y -75..-5.
    m_MinXAndY = {aspect * size, size - m_MapBounds.y};
    m_MaxXAndY = {m_MapBounds.x - aspect * size, -size};
    m_BoundsSize = size;
    m_BoundsAspect = aspect;
}

bool CameraFollowCharacter::CheckXMargin() const {
    engine::Vector3 target;
    return GetTargetPosition(target) &&
           engine::Mathf::Abs(GetTransform()->GetPosition().x - target.x) > xMargin;
}

bool CameraFollowCharacter::CheckYMargin() const {
    engine::Vector3 target;
    return GetTargetPosition(target) &&
           engine::Mathf::Abs(GetTransform()->GetPosition().y - target.y) > yMargin;
}

float CameraFollowCharacter::RoundToNearestPixel(float unityUnits, const engine::Camera* camera) {
    if (!camera) return unityUnits;
    // A view 1080 pixels high at size 5 has 108 pixels per unit, so 1.234 becomes 133 / 108, about
    // 1.2315.
    const float pixelsPerUnit = camera->GetPixelRect().height / (2.0f * camera->GetOrthographicSize());
    return engine::Mathf::RoundHalfEven(unityUnits * pixelsPerUnit) / pixelsPerUnit;
}

namespace {
// Between lo and hi; the middle when the range is empty (the map is smaller than the view).
float ClampToBounds(float v, float lo, float hi) {
    // A map 10 wide under a view 16 wide gives lo 8 and hi 2, so the result is 5, the map's
    // middle.
    return lo > hi ? (lo + hi) * 0.5f : engine::Mathf::Clamp(v, lo, hi);
}
}  // namespace

void CameraFollowCharacter::TrackPlayer() {
    engine::Vector3 target;
    if (!GetTargetPosition(target)) return;
    // The physics step can come before the frame's viewport fit: a resized window would give the
    // bounds the unfitted aspect for one step and throw the camera aside.
    if (auto* fit = GetComponent<SafeAreaAdjust>()) fit->FitIfChanged();
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera && m_HasMapBounds &&
        (camera->GetOrthographicSize() != m_BoundsSize || camera->GetAspect() != m_BoundsAspect)) {
        ComputeBounds(*camera);
    }
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->GetPosition();
    const float step = engine::Time::FixedDeltaTime();
    float x = p.x, y = p.y;
    if (CheckXMargin()) x = engine::Mathf::Lerp(p.x, target.x, xSmooth * step);
    if (CheckYMargin()) y = engine::Mathf::Lerp(p.y, target.y, ySmooth * step);
    // Applied even on an axis the margins left still, so a zoom out at the map's edge pulls the
    // camera back inside.
    x = ClampToBounds(x, m_MinXAndY.x, m_MaxXAndY.x);
    y = ClampToBounds(y, m_MinXAndY.y, m_MaxXAndY.y);
    // The snapped position is where the next step starts, so a move under half a pixel would be
    // lost each time. The default margin and smoothing avoid this: with a 0.02 s step the smallest
    // move is 0.5 x 0.06 = 0.03 units, about 3 pixels at 108 per unit.
    t->SetPosition({RoundToNearestPixel(x, camera), RoundToNearestPixel(y, camera), p.z});
}

void CameraFollowCharacter::DescribeFields(engine::FieldTable<CameraFollowCharacter>& f) {
    ENGINE_FIELD(f, xMargin);
    ENGINE_FIELD(f, yMargin);
    ENGINE_FIELD(f, xSmooth);
    ENGINE_FIELD(f, ySmooth);
    ENGINE_FIELD(f, trackedCharacter);
}

ENGINE_REGISTER_COMPONENT(CameraFollowCharacter)
