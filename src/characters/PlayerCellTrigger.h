// The player's own cell: whether the player stands inside it, kept as his routine location.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class PlayerCellTrigger : public engine::Component {
public:
    bool bPlayerInCell = true;
    engine::Vector2 m_vMin;
    engine::Vector2 m_vMax;

    // The cell box is the box collider with a tenth's margin.
    void Start() override;
    // Each physics step after loading: inside above the lower corner (or at it) and at or below
    // the upper one. Inside puts PlayerCell on the player; leaving takes it off again.
    void FixedUpdate() override;
    bool IsInside(engine::Vector2 p) const;

    static void DescribeFields(engine::FieldTable<PlayerCellTrigger>& f) { ENGINE_FIELD(f, bPlayerInCell); }

private:
    // The player tagged "Player", looked up again only once that object is gone (a scene-wide
    // search each step would cost more than the rest of the step).
    engine::Ref<engine::Transform> m_Player;
};
