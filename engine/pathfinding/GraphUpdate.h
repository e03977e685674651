// A change of the nodes inside a world box: walkability, tag, or both.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct GraphUpdate {
    enum class Walkability : signed char { Keep, Walkable, Unwalkable };

    // Box centre; its z chooses the graph unless graphIndex is set.
    Vector3 centre;
    // Full size; only x and y matter for the nodes touched.
    Vector3 size{1.0f, 1.0f, 0.0f};
    Walkability walkability = Walkability::Keep;
    // 0..31 sets the tag (doors use 1); -1 keeps it.
    int tag = -1;
    // -1: the graph chosen by centre.z (Pathfinder::GraphIndexForZ).
    int graphIndex = -1;

    static GraphUpdate Walkable(Vector3 centre, Vector3 size, bool walkable) {
        GraphUpdate u;
        u.centre = centre;
        u.size = size;
        u.walkability = walkable ? Walkability::Walkable : Walkability::Unwalkable;
        return u;
    }
    static GraphUpdate Tag(Vector3 centre, Vector3 size, int tag) {
        GraphUpdate u;
        u.centre = centre;
        u.size = size;
        u.tag = tag;
        return u;
    }
};

}  // namespace engine
