// The shared-buffer queries, each a thin call of the physics engine's own.
#include "world/VedudevedaPhysics2D.h"

namespace {
// As a depth bound this shuts out no collider, and as a distance it gives a ray without an end, so
// the short overloads can pass it for whatever the caller left out.
constexpr float kInf = engine::Mathf::Infinity;

// Narrows the engine's result size to the int that callers loop with. The count is at most 32, so
// the cast loses nothing.
int Count(size_t n) {
    return static_cast<int>(n);
}
}  // namespace

int VedudevedaPhysics2D::RaycastAll(engine::Vector2 origin, engine::Vector2 direction) {
    return RaycastAll(origin, direction, kInf, kDefaultLayers, -kInf, kInf);
}

int VedudevedaPhysics2D::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance) {
    return RaycastAll(origin, direction, distance, kDefaultLayers, -kInf, kInf);
}

int VedudevedaPhysics2D::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                    uint32_t layerMask) {
    return RaycastAll(origin, direction, distance, layerMask, -kInf, kInf);
}

int VedudevedaPhysics2D::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                    uint32_t layerMask, float minDepth) {
    return RaycastAll(origin, direction, distance, layerMask, minDepth, kInf);
}

// The other ray overloads end here, so a change to how rays are cast belongs in this one. Only the
// count is returned; the hits stay in RaycastHitList.
int VedudevedaPhysics2D::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                    uint32_t layerMask, float minDepth, float maxDepth) {
    return Count(
        engine::Physics2D::RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth).size());
}

int VedudevedaPhysics2D::LinecastAll(engine::Vector2 start, engine::Vector2 end, uint32_t layerMask) {
    // Counts calls, not hits: a line that meets nothing still adds one, and ray casts add none.
    ++LinecastCount;
    return Count(engine::Physics2D::LinecastAll(start, end, layerMask).size());
}

int VedudevedaPhysics2D::OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB) {
    return OverlapAreaAll(pointA, pointB, kDefaultLayers, -kInf, kInf);
}

int VedudevedaPhysics2D::OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB, uint32_t layerMask) {
    return OverlapAreaAll(pointA, pointB, layerMask, -kInf, kInf);
}

int VedudevedaPhysics2D::OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB, uint32_t layerMask,
                                        float minDepth) {
    return OverlapAreaAll(pointA, pointB, layerMask, minDepth, kInf);
}

// The shorter area overloads end here. The colliders land in ColliderOverlapList, which the circle
// query shares, so a later OverlapCircleAll replaces them.
int VedudevedaPhysics2D::OverlapAreaAll(engine::Vector2 pointA, engine::Vector2 pointB, uint32_t layerMask,
                                        float minDepth, float maxDepth) {
    return Count(engine::Physics2D::OverlapAreaAll(pointA, pointB, layerMask, minDepth, maxDepth).size());
}

// Has no shorter forms, so a caller who wants no depth limit passes the two infinities itself.
int VedudevedaPhysics2D::OverlapCircleAll(engine::Vector2 centre, float radius, uint32_t layerMask,
                                          float minDepth, float maxDepth) {
    return Count(engine::Physics2D::OverlapCircleAll(centre, radius, layerMask, minDepth, maxDepth).size());
}
