// Edge (chain) collider.
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

// Keeps a list of points and hands each neighbouring pair, shifted by the collider's offset, to
// the shape builder as one edge.
ENGINE_REGISTER_COMPONENT(EdgeCollider2D)

EdgeCollider2D::EdgeCollider2D() : m_Points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_Points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::AppendShapes(ShapeBuilder& builder) const {
    Vector2 o = GetOffset();
    // Three points give two edges; nothing joins last to first.
    for (size_t i = 1; i < m_Points.size(); ++i) builder.AddEdge(m_Points[i - 1] + o, m_Points[i] + o);
}

}  // namespace engine
