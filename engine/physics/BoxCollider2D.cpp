// Box collider.
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

// Describes one box centred on the offset; a changed size goes through ShapeChanged, while an
// equal one returns early and avoids a rebuild.
ENGINE_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

void BoxCollider2D::AppendShapes(ShapeBuilder& builder) const {
    builder.AddBox(GetOffset(), m_Size);
}

}  // namespace engine
