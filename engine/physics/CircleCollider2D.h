// A circle in its object's local space; a non-uniform scale uses the larger axis.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    // Default 0.5; a radius below ShapeBuilder::kMinExtent (after scaling) gives no shape.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

    // Fields of data files: the collider's, then the radius.
    static void DescribeFields(FieldTable<CircleCollider2D>& f) {
        f.Inherit<Collider2D>();
        ENGINE_FIELD(f, m_Radius);
    }

protected:
    void AppendShapes(ShapeBuilder& builder) const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
