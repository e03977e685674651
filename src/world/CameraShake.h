// Shakes the camera by small random tilts that die away (a hit in a fight starts it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

// On the main camera ("Main Camera"), turning its tilt (engine::Camera::SetTilt). A shake lasts
// `duration` seconds of game time, moves towards a new random tilt within +-amplitude about x and y
// up to `frequency` times a second, and the amplitude falls from `strength` degrees with the square
// of what is left of the shake. It ends on the last tilt reached, which is close to where it
// started. Shake during a shake changes nothing.
class CameraShake : public engine::Component {
public:
    // Degrees.
    float strength = 0.7f;
    // New random targets per second.
    float frequency = 50.0f;
    // Seconds.
    float duration = 0.5f;

    // Progress from the last tilt to the next one, 0..1.
    float t = 1.0f;
    // Progress of the whole shake, 0..1; 1 or more: not shaking.
    float progress = 1.0f;
    engine::Quaternion targetQuat;
    engine::Quaternion lastQuat;

    void Shake();
    bool IsShaking() const { return progress < 1.0f; }

    void Update() override;

    // Rotations as the game's Euler angles (degrees; z, then x, then y) and back, and the spherical
    // path between two of them.
    static engine::Quaternion Euler(float x, float y, float z);
    static engine::Vector3 EulerAngles(const engine::Quaternion& q);
    static engine::Quaternion Slerp(const engine::Quaternion& a, const engine::Quaternion& b, float t);

    static void DescribeFields(engine::FieldTable<CameraShake>& f);
};
