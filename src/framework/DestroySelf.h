// Removes its object a set time after it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class DestroySelf : public engine::Component {
public:
    float animLength = 0.0f;    // seconds, used unless bTimerBased
    float fTimerLength = 0.0f;  // seconds, used when bTimerBased
    bool bTimerBased = false;

    // Asks for the object's destruction after the chosen number of scaled seconds (0 or less: at
    // the end of this frame).
    void Start() override;

    static void DescribeFields(engine::FieldTable<DestroySelf>& f) {
        ENGINE_FIELD(f, animLength);
        ENGINE_FIELD(f, fTimerLength);
        ENGINE_FIELD(f, bTimerBased);
    }
};
