// The position-based sorting order.
#include "world/SortingOrderOffset.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

// Computes a drawing order from the object's position once, at Start; later moves do not change
// it.
ENGINE_REGISTER_COMPONENT(SortingOrderOffset)

int SortingOrderOffset::SortingOrderAt(float x, float y, int tileHeightFromGround,
                                       float rightEdgeFromCenter) {
    // One unit up takes off 30 and one unit right adds 10: (0, 20) with height 1 and edge 1.5
    // gives -570 + 500 + 15 = -55.
    float order =
        (y - static_cast<float>(tileHeightFromGround)) * -30.0f + 500.0f + (x + rightEdgeFromCenter) * 10.0f;
    return static_cast<int>(order);
}

void SortingOrderOffset::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    engine::Vector3 p = GetTransform()->GetPosition();
    renderer->SetSortingOrder(SortingOrderAt(p.x, p.y, m_TileHeightFromGround, m_RightEdgeFromCenter));
}
