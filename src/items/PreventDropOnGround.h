// A marker: while any is enabled, the player cannot drop items from the item bar onto the floor.
#pragma once

#include "engine/core/Component.h"

class PreventDropOnGround : public engine::Component {
public:
    // True while no marker is enabled anywhere.
    static bool CanWeDropOnGround() { return c_DropOnFloorCount == 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    // This instance is counted in c_DropOnFloorCount (at most once however often enabled).
    bool m_bUpdated = false;
    static int c_DropOnFloorCount;
};
