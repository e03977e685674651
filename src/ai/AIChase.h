// Following a moving target through the character's path movement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIMovement;

// So far the target, the reach and the re-planning rate; the last-seen marker and the offset come
// with the chase. The re-plan delay is the distance times `modifier` seconds, counted with the
// step of the slot the chase runs in.
class AIChase : public engine::Component {
public:
    using TargetReached = engine::Event<>;

    engine::Ref<AIMovement> aiMovement;
    TargetReached TargetReachedCB;
    // Where a fighter last knew its lost opponent to be: a bare marker object, placed by Combat
    // when the opponent went to another floor; null while the opponent is in sight.
    engine::Ref<engine::GameObject> TargetLastSeenPos;
    float pathAgainTimer = 0.0f;
    float chaseDistance = 0.5f;
    float modifier = 0.1f;

    engine::GameObject* GetTarget() const { return m_Target.Get(); }
    // Also drops the arrival listeners and resets the reach to 0.5.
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
