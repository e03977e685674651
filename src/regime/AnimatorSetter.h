// Turns the animations of a guard tower that faces up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// So far the flag; the animator switch comes with the guard towers.
class AnimatorSetter : public engine::Component {
public:
    bool FacingUp = false;

    void SetFacingUp() { FacingUp = true; }

    static void DescribeFields(engine::FieldTable<AnimatorSetter>& f);
};
