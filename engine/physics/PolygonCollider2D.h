// One or more polygon outlines in the object's local space, split into convex pieces.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    // Outlines may be concave and wound either way; an outline whose edges cross, or with
    // fewer than three distinct points, is logged and gives no shape. A new collider has no
    // outline.
    int GetPathCount() const { return static_cast<int>(m_Paths.size()); }
    void SetPathCount(int count);
    // An empty outline for an index out of range.
    const std::vector<Vector2>& GetPath(int index) const;
    // Ignored (and logged) for a negative index; a higher index adds paths.
    void SetPath(int index, std::vector<Vector2> points);
    // Path 0.
    const std::vector<Vector2>& GetPoints() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);

protected:
    void AppendShapes(ShapeBuilder& builder) const override;

private:
    void Rebuild();

    std::vector<std::vector<Vector2>> m_Paths;
    std::vector<std::vector<Vector2>> m_Pieces;
};

}  // namespace engine
