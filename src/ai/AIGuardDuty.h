// The shape of the guards' clean-up tasks: a free guard claims a listed thing he can see, walks to
// it, waits and acts on it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIMovement;
class Character;

// A primary task: DoSensingBehaviour (the passive step, every physics step) lets a subclass claim
// a target, DoBehaviour (in the primary slot) walks there with the subclass's end tolerance,
// waits waitTime after arriving and acts. A fight on the way sends the guard back to the target
// afterwards. A target gone by the time the wait is over ends the task without an action.
//
// RetrievalEnded empties the primary slot only of this task's own step, so a late call never cuts
// off another task. A world reset (PrimaryTaskDropped) clears the target and hands it back to its
// list while it still needs a guard.
class AIGuardDuty : public engine::Component {
public:
    float waitTime = 1.0f;
    float waitTimer = 0.0f;
    bool movingToTarget = false;
    bool readyToStart = false;

    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;

    // The thing this guard is on his way to, or null.
    engine::GameObject* Target() const { return m_Target.Get(); }

    void DoSensingBehaviour();
    void DoBehaviour();
    void StartRetrieval();
    void RetrievalEnded();
    void OnTargetReached();
    // Combat-finished handler.
    void ReturnToRetrieval();

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIGuardDuty>& f);

protected:
    // Awake, not bound, nothing in the primary slot and no target of his own.
    bool IsFree() const;
    // Takes the primary slot for the target.
    void Claim(engine::GameObject* target);
    // Walks the list from its last entry to its first and claims the first entry he sees, which
    // leaves the list; entries that are gone drop out. True when he claimed one.
    bool ClaimFirstSeen(std::vector<engine::Ref<engine::GameObject>>& list);

    // The subclass's look at its list; calls Claim for the first entry the guard sees.
    virtual void Sense() = 0;
    // Whether the guard sees the listed thing.
    virtual bool Sees(const engine::GameObject& target);
    virtual float EndTolerance() const { return 0.0f; }
    // Where he walks to reach the target: its position.
    virtual engine::Vector3 Destination(const engine::GameObject& target) const;
    // Each time the guard sets off towards the target.
    virtual void OnSetOff(engine::GameObject&) {}
    // After the wait, on a target that still exists.
    virtual void Act(engine::GameObject& target) = 0;
    // The task ended (acted, gave up, target gone, reset).
    virtual void OnRetrievalEnded() {}
    // A reset dropped the task: the target goes back on its list if it still needs a guard.
    virtual void PutBack(engine::GameObject&) {}

    engine::Ref<engine::GameObject> m_Target;

private:
    void OnTaskDropped();
    void Release();
};
