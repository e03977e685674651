// Following a moving target through the character's path movement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIMovement;

// Re-plans toward the target (or, while set, the marker where it was last seen) whenever it is
// out of reach. The re-plan delay is the distance times `modifier` seconds, counted with the step
// of the slot the chase runs in; within `chaseDistance` (exactly there counts) the timer stands
// still. Every re-plan passes the same arrival handler, so none cancels the walk before it.
class AIChase : public engine::Component {
public:
    using TargetReached = engine::Event<>;

    engine::Ref<AIMovement> aiMovement;
    TargetReached TargetReachedCB;
    // Where a fighter last knew its lost opponent to be: a bare marker object, placed by Combat
    // when the opponent went to another floor, and chased instead of the target while set; null
    // while the opponent is in sight.
    engine::Ref<engine::GameObject> TargetLastSeenPos;
    float pathAgainTimer = 0.0f;
    float chaseDistance = 0.5f;
    float modifier = 0.1f;
    // Added to the chased position.
    engine::Vector3 chasePositionOffset{};

    // A destroyed target reads as none.
    engine::GameObject* GetTarget() const { return m_Target.Get(); }
    // Also drops the arrival listeners and resets the reach to 0.5, even for the same target.
    void SetTarget(engine::GameObject* target);
    void SetDistance(float dist) { chaseDistance = dist; }
    void TriggerPathAgain() { pathAgainTimer = 0.0f; }

    void DoBehaviour();
    void OnTargetReached();

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIChase>& f);

private:
    engine::Ref<engine::GameObject> m_Target;
};
