// Splits simple polygon outlines into convex pieces small enough for Box2D.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PolygonDecomposition {
public:
    using Pieces = std::vector<std::vector<Vector2>>;

    // Appends the convex pieces of a simple outline (any winding; a repeated closing point,
    // repeated points and collinear points are ignored) to out, each counter-clockwise with
    // 3 to maxPoints points (maxPoints >= 3). Returns false and appends nothing for an outline
    // with no area or one whose edges cross.
    static bool Decompose(std::span<const Vector2> outline, int maxPoints, Pieces& out);
};

}  // namespace engine
