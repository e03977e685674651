// Graph scans against the physics world: a node is blocked by solid colliders overlapping its box.
#pragma once

#include "engine/pathfinding/CollisionProbe.h"

namespace engine {

// Uses Physics2D::OverlapBoxAll (touching counts as overlapping, hence the scan's node box a
// little smaller than a node). Triggers never block. The overlap buffer holds 32 colliders: a
// node box under more than 32 triggers may miss a solid collider past them.
class PhysicsCollisionProbe : public CollisionProbe {
public:
    bool IsBoxBlocked(Vector2 centre, Vector2 size, uint32_t layerMask, ZRange depth) override;
};

}  // namespace engine
