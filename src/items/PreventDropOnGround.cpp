// Counting the floor-drop markers.
#include "items/PreventDropOnGround.h"

#include "engine/core/ComponentRegistry.h"

// Keeps a shared count of enabled markers; m_bUpdated pairs each increment with one decrement,
// even when OnDestroy follows OnDisable.
ENGINE_REGISTER_COMPONENT(PreventDropOnGround)

int PreventDropOnGround::c_DropOnFloorCount = 0;

void PreventDropOnGround::OnEnable() {
    if (m_bUpdated) return;
    ++c_DropOnFloorCount;
    m_bUpdated = true;
}

void PreventDropOnGround::OnDisable() {
    if (!m_bUpdated) return;
    --c_DropOnFloorCount;
    m_bUpdated = false;
}
