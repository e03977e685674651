// Allocation-free ray, line, area and circle queries into two shared buffers of 32 results.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Collider2D;
}

// Each query returns how many results it wrote (at most 32; the rest are dropped) into its
// buffer: RaycastHitList for the ray and line casts (sorted by distance, triggers included),
// ColliderOverlapList for the area and circle queries. The next query of the same kind
// overwrites the buffer, so read entries 0 .. count - 1 before making another one. Nothing is
// allocated per query. Depths bound the colliders' z (both ends included); a layer mask has bit n
// for layer n, and by default every layer but "Ignore Raycast".
class VedudevedaPhysics2D {
public:
    static constexpr int MAX_RAYCAST_ARRAYCOUNT = 32;
    static constexpr int MAX_OVERLAP_ARRAYCOUNT = 32;
    static_assert(engine::Physics2D::kMaxHits == MAX_RAYCAST_ARRAYCOUNT &&
                  engine::Physics2D::kMaxHits == MAX_OVERLAP_ARRAYCOUNT);

    // The two shared buffers, made once for the whole run (the physics engine's own).
    static inline const std::span<const engine::RaycastHit2D, MAX_RAYCAST_ARRAYCOUNT> RaycastHitList =
        engine::Physics2D::RaycastHitBuffer();
    static inline const std::span<engine::Collider2D* const, MAX_OVERLAP_ARRAYCOUNT> ColliderOverlapList =
        engine::Physics2D::OverlapBuffer();

    static constexpr uint32_t kDefaultLayers = engine::Physics2D::kDefaultRaycastLayers;

    // A zero direction or a distance <= 0 hits nothing; without a distance the ray is endless.
    static int RaycastAll(engine::Vector2 origin, engine::Vector2 direction);
    static int RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance);
    static int RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                          uint32_t layerMask);
    static int RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                          uint32_t layerMask, float minDepth);
    static int RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                          uint32_t layerMask, float minDepth, float maxDepth);
    // From start to end; start == end hits nothing.
    static int LinecastAll(engine::Vector2 start, engine::Vector2 end, uint32_t layerMask);
    // Line casts made since the process started (read by the benchmarks).
    static inline uint64_t LinecastCount = 0;

    // The axis-aligned box with corners a and b (in any order); touching counts.
    static int OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB);
    static int OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB, uint32_t layerMask);
    static int OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB, uint32_t layerMask,
                              float minDepth);
    static int OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB, uint32_t layerMask,
                              float minDepth, float maxDepth);
    static int OverlapCircleAll(engine::Vector2 centre, float radius, uint32_t layerMask, float minDepth,
                                float maxDepth);
};
