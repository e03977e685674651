// Turns the animations of a guard tower that faces up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// When it starts, facing up, every direct child with an animator gets "Direction" = 2.
class AnimatorSetter : public engine::Component {
public:
    static constexpr int kDirectionUp = 2;

    bool FacingUp = false;

    void SetFacingUp() { FacingUp = true; }

    void Start() override;

    static void DescribeFields(engine::FieldTable<AnimatorSetter>& f);
};
