// The graph scan's probe of the level: people standing about do not make the ground unwalkable.
#pragma once

#include "engine/pathfinding/CollisionProbe.h"

// As the physics probe (solid colliders of the mask overlapping the node's box block it), except
// that colliders belonging to a character never block: whoever stands in a doorway when the graphs
// are scanned would otherwise seal it for good.
class SceneryCollisionProbe final : public engine::CollisionProbe {
public:
    bool IsBoxBlocked(engine::Vector2 centre, engine::Vector2 size, uint32_t layerMask,
                      engine::ZRange depth) override;
};
