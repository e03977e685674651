// The bobbing element's ticks.
#include "frontend/LogoAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Counts timeLeft down by the frame time and, when it drops below zero, refills it and shifts the
// object one step of the bob.
ENGINE_REGISTER_COMPONENT(LogoAnimation)

void LogoAnimation::DescribeFields(engine::FieldTable<LogoAnimation>& f) {
    ENGINE_FIELD(f, moveDistance);
    ENGINE_FIELD(f, timeLeft);
}

void LogoAnimation::Start() {
    timeInitial = timeLeft;
}

void LogoAnimation::Update() {
    timeLeft -= engine::Time::DeltaTime();
    if (timeLeft < 0.0f) {
        timeLeft = timeInitial;
        ++counter;
        engine::Transform* t = GetTransform();
        engine::Vector3 p = t->GetPosition();
        p.y += counter > 3 ? -moveDistance : moveDistance;
        t->SetPosition(p);
    }
    // The wrap comes after the move, so the tick that raises counter to 6 still goes down.
    if (counter > 5) counter = 0;
}
