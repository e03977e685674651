// Inmates at roll call.
#include "ai/AIRollCall_Inmates.h"

#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "regime/RoutineManager.h"

// Finishes an inmate's roll-call walk by picking a random guard waypoint and turning the character
// vertically toward it.
ENGINE_REGISTER_COMPONENT(AIRollCall_Inmates)

void AIRollCall_Inmates::DescribeFields(engine::FieldTable<AIRollCall_Inmates>& f) {
    f.Inherit<AIInmateRoutine>();
}

void AIRollCall_Inmates::Arrived() {
    engine::Vector2 guardPlace = engine::Vector2::zero();
    RoutineWaypoints::GetRandomWaypoint(RoutineManager::AgentTypes::Guard, guardPlace);
    Character* c = character.Get();
    if (!c) return;
    const float ownY = GetTransform()->GetPosition().y;
    // Zero x keeps sideways distance out: own y 4 and guard y 9 give (0, 5), normalized to (0, 1).
    c->FaceDirection(engine::Vector2(0.0f, guardPlace.y - ownY).Normalized());
}
