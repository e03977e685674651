// A chain of two-sided line segments through its points (open; repeat the first point to close it).
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    // Default (-0.5, 0) to (0.5, 0). Fewer than two points give no shape; segments shorter
    // than ShapeBuilder::kMinExtent are skipped. Edges have no inside: a ray never starts in one.
    const std::vector<Vector2>& GetPoints() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);
    int GetPointCount() const { return static_cast<int>(m_Points.size()); }

protected:
    void AppendShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vector2> m_Points;
};

}  // namespace engine
