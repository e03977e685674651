// A one-off task for tests: holds the primary slot and, like a real task, leaves a handler in the
// combat-finished list to come back to after a fight.
#pragma once

#include "ai/AIBehaviourController.h"
#include "engine/core/Component.h"

namespace test {

class TestPrimaryTask : public engine::Component {
public:
    int steps = 0;
    int returns = 0;

    void Begin(AIBehaviourController* controller) {
        AIBehaviourController::Assign(controller->DoPrimaryBehaviour, this, &TestPrimaryTask::Step);
        controller->CombatBehaviourfinished.Add(this, &TestPrimaryTask::ReturnToTask);
    }
    void Step() { ++steps; }
    void ReturnToTask() { ++returns; }
};

// Stands for the routine: resumed after a fight when no task waits.
class TestRoutine : public engine::Component {
public:
    int returns = 0;
    void ReturnToRoutine() { ++returns; }
};

}  // namespace test
