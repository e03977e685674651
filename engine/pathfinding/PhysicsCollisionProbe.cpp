// Scan probe over the physics world.
#include "engine/pathfinding/PhysicsCollisionProbe.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// Asks the physics world for every collider overlapping the box and reports it blocked at the
// first one that is not a trigger.
bool PhysicsCollisionProbe::IsBoxBlocked(Vector2 centre, Vector2 size, uint32_t layerMask, ZRange depth) {
    for (Collider2D* c : Physics2D::OverlapBoxAll(centre, size, 0.0f, layerMask, depth.min, depth.max)) {
        if (c && !c->IsTrigger()) return true;
    }
    return false;
}

}  // namespace engine
