// What a collision hook is told: the two colliders, their bodies and the contact points.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    // Unit normal pointing away from the other collider, towards this object's collider.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// Built for each hook call; the pointers are valid during that call only.
struct Collision2D {
    // The other object's collider, body and object.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a static collider
    GameObject* gameObject = nullptr;
    // This object's collider and body.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // The other body's velocity minus this one's (a static side counts as still).
    Vector2 relativeVelocity;
    // 0 for an exit.
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

}  // namespace engine
