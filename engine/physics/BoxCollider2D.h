// An axis-aligned box in its object's local space (turned and scaled with the object).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    // Default 1 x 1; sides below ShapeBuilder::kMinExtent (after scaling) give no shape.
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size);

protected:
    void AppendShapes(ShapeBuilder& builder) const override;

private:
    Vector2 m_Size = Vector2::one();
};

}  // namespace engine
