// The question a graph scan asks of the physics world: is this node's box blocked?
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

// Depth interval of the colliders a scan considers; the default takes every z.
struct ZRange {
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();
};

class CollisionProbe {
public:
    virtual ~CollisionProbe() = default;
    // True when some collider on a layer of `layerMask` (bit n = layer n) whose z lies in `depth`
    // overlaps the axis-aligned box of the given centre and full size. Triggers do not block.
    virtual bool IsBoxBlocked(Vector2 centre, Vector2 size, uint32_t layerMask, ZRange depth) = 0;
};

}  // namespace engine
