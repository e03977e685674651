// Makes an element bob: up by moveDistance for three periods, down for three.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Every timeInitial seconds (taken from timeLeft at start) a tick: ticks 1 to 3 move the object's
// world position up by moveDistance, ticks 4 to 6 move it down, so it is back every six periods.
class LogoAnimation : public engine::Component {
public:
    float moveDistance = 5.0f;
    float timeLeft = 30.0f;
    float timeInitial = 0.0f;
    int32_t counter = 0;

    static void DescribeFields(engine::FieldTable<LogoAnimation>& f);

    void Start() override;
    void Update() override;
};
