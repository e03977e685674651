// Circle collider.
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

// Describes one circle centred on the offset; a new radius is stored before ShapeChanged, and
// setting the same value again causes no rebuild.
ENGINE_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::SetRadius(float radius) {
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendShapes(ShapeBuilder& builder) const {
    builder.AddCircle(GetOffset(), m_Radius);
}

}  // namespace engine
