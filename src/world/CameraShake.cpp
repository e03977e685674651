// Camera shake over the camera's tilt.
#include "world/CameraShake.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using engine::Mathf;
using engine::Quaternion;

// Uses half angles because a quaternion holds the sine and cosine of half the turn. EulerAngles
// undoes exactly this order of axes, so the two have to change together.
Quaternion CameraShake::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f,
                hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
                cz = std::cos(hz);
    // q = qy * qx * qz
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

engine::Vector3 CameraShake::EulerAngles(const Quaternion& q) {
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sinX = Mathf::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    const float y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    return {x * Mathf::Rad2Deg, y * Mathf::Rad2Deg, z * Mathf::Rad2Deg};
}

Quaternion CameraShake::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the path take the shorter way round.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t, wb = t;
    // Below about 3.6 degrees of turn sin(theta) gets too small to divide by, so the plain weights
    // stay and the normalising below corrects the length. Random tilts at the default strength
    // differ by less than 2 degrees and take this path.
    if (dot < 0.9995f) {
        const float theta = std::acos(dot), s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion r{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return n > 0.0f ? Quaternion{r.x / n, r.y / n, r.z / n, r.w / n} : Quaternion::identity();
}

void CameraShake::Shake() {
    if (progress < 1.0f) return;
    progress = 0.0f;
    // A full t makes the next Update pick a random target at once, with the present tilt as the
    // starting point.
    t = 1.0f;
    const engine::Camera* camera = GetComponent<engine::Camera>();
    const engine::Vector2 tilt = camera ? camera->GetTilt() : engine::Vector2{};
    targetQuat = Euler(tilt.x, tilt.y, 0.0f);
}

void CameraShake::Update() {
    if (progress >= 1.0f) return;
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    if (t >= 1.0f) {
        const float left = 1.0f - progress;
        // Halfway through a shake of strength 0.7 this is 0.7 x 0.25 = 0.175 degrees.
        const float amplitude = strength * left * left;
        // The excess over 1 is dropped, so a frame picks at most one target. At 60 frames a second
        // and frequency 50, t runs 0, 0.83, 1.67, which gives a new target every second frame.
        t = 0.0f;
        lastQuat = targetQuat;
        const float x = engine::Random::Range(-amplitude, amplitude);
        const float y = engine::Random::Range(-amplitude, amplitude);
        targetQuat = Euler(x, y, 0.0f);
    }
    // Shown before t advances, so the first frame of a shake repeats the present tilt and does not
    // jump.
    const engine::Vector3 e = EulerAngles(Slerp(lastQuat, targetQuat, t));
    camera->SetTilt({e.x, e.y});
    const float dt = engine::Time::DeltaTime();
    t += dt * frequency;
    progress += dt / duration;
}

void CameraShake::DescribeFields(engine::FieldTable<CameraShake>& f) {
    ENGINE_FIELD(f, strength);
    ENGINE_FIELD(f, frequency);
    ENGINE_FIELD(f, duration);
}

ENGINE_REGISTER_COMPONENT(CameraShake)
