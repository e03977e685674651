// Sets its renderer's sorting order from where the object stands, so lower and farther-right objects draw on
// top.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// When it starts: order = whole part, towards zero, of
// (y - m_TileHeightFromGround) x -30 + 500 + (x + m_RightEdgeFromCenter) x 10, with x and y the
// object's world position; (2, -3) with the defaults gives 655. Nothing without a renderer.
class SortingOrderOffset : public engine::Component {
public:
    int m_TileHeightFromGround = 1;
    float m_RightEdgeFromCenter = 1.5f;

    static int SortingOrderAt(float x, float y, int tileHeightFromGround, float rightEdgeFromCenter);

    void Start() override;

    static void DescribeFields(engine::FieldTable<SortingOrderOffset>& f) {
        ENGINE_FIELD(f, m_TileHeightFromGround);
        ENGINE_FIELD(f, m_RightEdgeFromCenter);
    }
};
