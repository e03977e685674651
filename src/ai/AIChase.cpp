// Following a moving target.
#include "ai/AIChase.h"

#include <cmath>

#include "ai/AIMovement.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

// Keeps a character walking after a moving target by asking its AIMovement for a fresh path now
// and then. SetTarget picks whom to follow, DoBehaviour runs as the repeated step, and
// OnTargetReached passes an arrival on to the listeners. SetTarget empties that listener list, so
// callers must add theirs after it.
ENGINE_REGISTER_COMPONENT(AIChase)

void AIChase::SetTarget(engine::GameObject* target) {
    m_Target = target;
    TargetReachedCB.Clear();
    chaseDistance = 0.5f;
}

void AIChase::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
}

void AIChase::DoBehaviour() {
    engine::GameObject* target = m_Target.Get();
    if (!target) return;
    const engine::GameObject* marker = TargetLastSeenPos.Get();
    engine::Vector3 to = (marker ? marker : target)->GetTransform()->GetPosition();
    to.x += chasePositionOffset.x;
    to.y += chasePositionOffset.y;
    to.z += chasePositionOffset.z;
    const engine::Vector3 from = GetTransform()->GetPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Height is left out: z shifts the travel point but does not count towards the reach.
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= chaseDistance) return;
    pathAgainTimer -= engine::Time::DeltaTime();
    if (pathAgainTimer >= 0.0f) return;
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (aiMovement) aiMovement->TravelToPosition(to, {this, &AIChase::OnTargetReached}, chaseDistance);
    // With modifier 0.1, 20 units away means 2 seconds until the next plan.
    pathAgainTimer = d * modifier;
}

void AIChase::OnTargetReached() {
    if (TargetReachedCB.Count() > 0) TargetReachedCB.Raise();
}

void AIChase::DescribeFields(engine::FieldTable<AIChase>& f) {
    ENGINE_FIELD(f, chaseDistance);
    ENGINE_FIELD(f, modifier);
}
