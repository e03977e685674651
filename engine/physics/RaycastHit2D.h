// One result of a ray or line query.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    // Where the ray enters the collider; the origin for a collider that contains it.
    Vector2 point;
    // Surface normal at the point; the reversed ray direction for a collider containing the origin.
    Vector2 normal;
    // Along the ray from its origin, in world units.
    float distance = 0.0f;
    // distance / the cast length (0..1).
    float fraction = 0.0f;

    GameObject* GetGameObject() const;
    Rigidbody2D* GetRigidbody() const;
    bool IsTrigger() const;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
