// Physics settings and queries: the collision matrix, gravity, and allocation-free ray and overlap queries.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries write into one of two shared buffers of kMaxHits entries and return the filled part:
// the ray and line casts into the hit buffer, the overlap queries into the collider buffer.
// The next query of the same kind overwrites it, so read (or copy) the results first. Nothing
// is allocated per query. A query beyond kMaxHits results keeps kMaxHits and drops the rest.
//
// Every query sees triggers, uses Box2D's broad phase, and first applies pending changes
// (colliders created, moved or reshaped since the last step are found). It takes a layer mask
// (bit n for layer n) and a depth range [minDepth, maxDepth] that a collider's z must lie in
// (an empty range matches nothing). Shapes are tested exactly, without Box2D's contact skin;
// touching counts as overlapping. Without a running application the results are empty.
class Physics2D {
public:
    static constexpr int kMaxHits = 32;
    // Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = ~0u;
    // The length of a cast given as infinite (or longer).
    static constexpr float kMaxCastDistance = 100000.0f;

    // Hits sorted by distance (ties in the order found), at most one per collider; a collider
    // containing the origin is hit at distance 0. A zero direction or a distance <= 0 hits
    // nothing.
    static std::span<const RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                    float distance = Mathf::Infinity,
                                                    uint32_t layerMask = kDefaultRaycastLayers,
                                                    float minDepth = -Mathf::Infinity,
                                                    float maxDepth = Mathf::Infinity);
    // RaycastAll from start towards end, as long as the line; start == end hits nothing.
    static std::span<const RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                     uint32_t layerMask = kDefaultRaycastLayers,
                                                     float minDepth = -Mathf::Infinity,
                                                     float maxDepth = Mathf::Infinity);

    // Colliders overlapping the axis-aligned box with corners a and b (in any order).
    static std::span<Collider2D* const> OverlapAreaAll(Vector2 a, Vector2 b,
                                                       uint32_t layerMask = kDefaultRaycastLayers,
                                                       float minDepth = -Mathf::Infinity,
                                                       float maxDepth = Mathf::Infinity);
    static std::span<Collider2D* const> OverlapCircleAll(Vector2 center, float radius,
                                                         uint32_t layerMask = kDefaultRaycastLayers,
                                                         float minDepth = -Mathf::Infinity,
                                                         float maxDepth = Mathf::Infinity);
    // A box of the size turned by angle degrees about its centre.
    static std::span<Collider2D* const> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                      uint32_t layerMask = kDefaultRaycastLayers,
                                                      float minDepth = -Mathf::Infinity,
                                                      float maxDepth = Mathf::Infinity);
    // Whether OverlapBoxAll with these arguments would report that collider (its limit of kMaxHits
    // aside): the collider is in the world, on a layer of the mask, within the depths, and one of
    // its shapes overlaps the box. For callers that already know the few colliders that matter.
    static bool ColliderOverlapsBox(const Collider2D& collider, Vector2 center, Vector2 size, float angle,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    float minDepth = -Mathf::Infinity, float maxDepth = Mathf::Infinity);
    // Colliders containing the point (edges never do).
    static std::span<Collider2D* const> OverlapPointAll(Vector2 point,
                                                        uint32_t layerMask = kDefaultRaycastLayers,
                                                        float minDepth = -Mathf::Infinity,
                                                        float maxDepth = Mathf::Infinity);

    // The whole shared buffers, for callers that index them after a query.
    static std::span<const RaycastHit2D, kMaxHits> RaycastHitBuffer();
    static std::span<Collider2D* const, kMaxHits> OverlapBuffer();

    // The symmetric collision matrix of the 32 layers; all collide by default. Changes
    // re-filter existing contacts (pairs that may no longer touch exit at the next step).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit n set: the layer collides with layer n.
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);

    // World gravity, default (0, 0).
    static Vector2 GetGravity();
    static void SetGravity(Vector2 gravity);

    // Applies pending transform and collider changes now (queries and steps do it themselves).
    static void SyncTransforms();

private:
    struct Queries;
};

}  // namespace engine
