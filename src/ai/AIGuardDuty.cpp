// The guards' clean-up task shape.
#include "ai/AIGuardDuty.h"

#include <algorithm>
#include <vector>

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Runs a guard's errand to a target object: claim it, walk there, wait, act, let go. The passive
// step gives a free guard's turn to the subclass's Sense, which may claim a target and take the
// primary slot. From then on DoBehaviour drives the errand, with readyToStart asking for a walk
// and movingToTarget marking one under way; a finished fight sets readyToStart again. Normal
// endings go through RetrievalEnded and a dropped task through OnTaskDropped, and both clear up in
// Release.
void AIGuardDuty::DescribeFields(engine::FieldTable<AIGuardDuty>& f) {
    ENGINE_FIELD(f, waitTime);
}

void AIGuardDuty::Start() {
    if (!character) character = GetComponent<Character>();
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    waitTimer = 0.0f;
    if (AIBehaviourController* ai = behaviourController.Get())
        ai->DoPassiveBehaviour.Add(this, &AIGuardDuty::DoSensingBehaviour);
}

bool AIGuardDuty::IsFree() const {
    const Character* c = character.Get();
    const AIBehaviourController* ai = behaviourController.Get();
    if (!c || !ai || c->isKnockedOut || c->isBound || m_Target) return false;
    return !AIBehaviourController::IsSet(ai->DoPrimaryBehaviour);
}

void AIGuardDuty::DoSensingBehaviour() {
    if (IsFree()) Sense();
}

void AIGuardDuty::Claim(engine::GameObject* target) {
    AIBehaviourController* ai = behaviourController.Get();
    if (!ai || !target) return;
    AIBehaviourController::Assign(ai->DoPrimaryBehaviour, this, &AIGuardDuty::DoBehaviour);
    ai->CombatBehaviourfinished.Remove(this, &AIGuardDuty::ReturnToRetrieval);
    ai->CombatBehaviourfinished.Add(this, &AIGuardDuty::ReturnToRetrieval);
    ai->PrimaryTaskDropped.Remove(this, &AIGuardDuty::OnTaskDropped);
    ai->PrimaryTaskDropped.Add(this, &AIGuardDuty::OnTaskDropped);
    m_Target = target;
    movingToTarget = false;
    readyToStart = true;
}

// The loop runs backwards and only notes dead entries, which are erased after it, so the indices
// hold while it runs. With [A, gone, B] and only A in sight, B is passed over, the gap noted, A
// taken out and claimed, and [B] is left.
bool AIGuardDuty::ClaimFirstSeen(std::vector<engine::Ref<engine::GameObject>>& list) {
    bool gone = false, claimed = false;
    for (size_t i = list.size(); i-- > 0;) {
        engine::GameObject* target = list[i].Get();
        if (!target) {
            gone = true;
            continue;
        }
        if (!Sees(*target)) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        Claim(target);
        claimed = true;
        break;
    }
    if (gone) std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    return claimed;
}

void AIGuardDuty::DoBehaviour() {
    if (readyToStart) {
        StartRetrieval();
        return;
    }
    // A target that vanishes during the walk is noticed only after arrival.
    if (movingToTarget) return;
    engine::GameObject* target = m_Target.Get();
    if (!target) {
        RetrievalEnded();
        return;
    }
    // Reduced before the test: a waitTime of 1 with steps of 0.25 s acts on the fourth call.
    waitTimer -= engine::Time::DeltaTime();
    if (waitTimer > 0.0f) return;
    Act(*target);
    RetrievalEnded();
}

void AIGuardDuty::StartRetrieval() {
    readyToStart = false;
    engine::GameObject* target = m_Target.Get();
    if (!target) {
        RetrievalEnded();
        return;
    }
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition(Destination(*target), {this, &AIGuardDuty::OnTargetReached}, EndTolerance());
    movingToTarget = true;
    OnSetOff(*target);
}

bool AIGuardDuty::Sees(const engine::GameObject& target) {
    AIBehaviourController* eyes = behaviourController.Get();
    return eyes && eyes->CanISeeThisObject(&target);
}

engine::Vector3 AIGuardDuty::Destination(const engine::GameObject& target) const {
    return target.GetTransform()->GetPosition();
}

void AIGuardDuty::OnTargetReached() {
    // The movement keeps its arrival callback; a later stop of another walk is no arrival.
    if (!movingToTarget) return;
    movingToTarget = false;
    waitTimer = waitTime;
}

void AIGuardDuty::ReturnToRetrieval() {
    movingToTarget = false;
    readyToStart = true;
}

void AIGuardDuty::Release() {
    const bool walking = movingToTarget;
    movingToTarget = false;
    readyToStart = false;
    m_Target.Reset();
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->CombatBehaviourfinished.Remove(this, &AIGuardDuty::ReturnToRetrieval);
        ai->PrimaryTaskDropped.Remove(this, &AIGuardDuty::OnTaskDropped);
    }
    // movingToTarget is already false here, so an arrival callback set off by cancelling would be
    // ignored.
    if (walking) {
        if (AIMovement* move = aiMovement.Get()) move->CancelCurrentPath();
    }
    // The target is already cleared when the subclass hook runs, so Target() returns null in it.
    OnRetrievalEnded();
}

void AIGuardDuty::RetrievalEnded() {
    AIBehaviourController* ai = behaviourController.Get();
    // held tells whether this task's own step was in the slot; it needs a controller, so ai is not
    // null where held is true. A repeated call finds nothing left and does nothing.
    const bool held = ai && ai->DoPrimaryBehaviour.Remove(this, &AIGuardDuty::DoBehaviour);
    if (m_Target || held || movingToTarget || readyToStart) Release();
    if (held) ai->TriggerPrimaryBehaviourfinished();
}

void AIGuardDuty::OnTaskDropped() {
    engine::GameObject* target = m_Target.Get();
    if (AIBehaviourController* ai = behaviourController.Get())
        ai->DoPrimaryBehaviour.Remove(this, &AIGuardDuty::DoBehaviour);
    // PutBack needs the target, so it comes before Release, which clears the reference. No finish
    // is announced on this path.
    if (target) PutBack(*target);
    // The reset already stopped his walk.
    movingToTarget = false;
    Release();
}
