// The guards' posts at meals, showers and exercise.
#include "ai/AIRoutines_Guard.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "regime/RoutineManager.h"

// Keeps a guard at one post for a period, driven by world events and the behaviour controller's
// slots. A start event claims the DoBehaviour slot and raises readyToStart; the next DoBehaviour
// call turns that flag into a single walk, and arrival turns the guard toward the inmates.
// PrimaryBehaviourfinished raises the flag again, while targPosition keeps the post between walks.
// RoutineEnded undoes the claims, whether raised by the event or called for want of a post.
ENGINE_REGISTER_COMPONENT(AIRoutines_Guard)

void AIRoutines_Guard::DescribeFields(engine::FieldTable<AIRoutines_Guard>&) {}

void AIRoutines_Guard::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!character) character = GetComponent<Character>();
    AIWorldEventMan::MealTime.Subscribe(this, &AIRoutines_Guard::RoutineStarted);
    AIWorldEventMan::ShowerTime.Subscribe(this, &AIRoutines_Guard::RoutineStarted);
    AIWorldEventMan::Excercise.Subscribe(this, &AIRoutines_Guard::RoutineStarted);
    movingToTarget = false;
}

void AIRoutines_Guard::OnDestroy() {
    AIWorldEventMan::MealTime.Unsubscribe(this, &AIRoutines_Guard::RoutineStarted);
    AIWorldEventMan::ShowerTime.Unsubscribe(this, &AIRoutines_Guard::RoutineStarted);
    AIWorldEventMan::Excercise.Unsubscribe(this, &AIRoutines_Guard::RoutineStarted);
    if (m_InPeriod) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIRoutines_Guard::RoutineEnded);
}

void AIRoutines_Guard::RoutineStarted() {
    AIBehaviourController* ai = behaviourController.Get();
    // An occupied slot is left alone, even when this guard's own DoBehaviour holds it, so a
    // repeated start event keeps his current post.
    if (!ai || AIBehaviourController::IsSet(ai->DoBehaviour)) return;
    // The flag pairs each subscription to RoutineEnded with one removal, even if the slot was
    // emptied while the period was still running.
    if (!m_InPeriod) {
        AIWorldEventMan::RoutineEnded.Subscribe(this, &AIRoutines_Guard::RoutineEnded);
        m_InPeriod = true;
    }
    AIBehaviourController::Assign(ai->DoBehaviour, this, &AIRoutines_Guard::DoBehaviour);
    // Removing before adding leaves one registration when an earlier one is still there.
    ai->PrimaryBehaviourfinished.Remove(this, &AIRoutines_Guard::ReturnToRoutine);
    ai->PrimaryBehaviourfinished.Add(this, &AIRoutines_Guard::ReturnToRoutine);
    movingToTarget = true;
    readyToStart = true;
    // Zero makes StartRoutine look for a new post instead of reusing the one from the last period.
    targPosition = engine::Vector2::zero();
}

void AIRoutines_Guard::DoBehaviour() {
    if (readyToStart) StartRoutine();
}

void AIRoutines_Guard::StartRoutine() {
    // Cleared first, so later DoBehaviour calls don't order the same walk again.
    readyToStart = false;
    // A guard returning to (12, 5) skips the search and keeps his post; only (0, 0) asks for a
    // free waypoint.
    if (targPosition == engine::Vector2::zero() &&
        !RoutineWaypoints::GetFreeWaypoint(RoutineManager::AgentTypes::Guard, targPosition)) {
        engine::Log::Debug(GetGameObject()->GetName() + " has no post in this period", "GuardRoutine");
        // Gives the slot back at once, so a guard without a post doesn't block it for the rest of
        // the period.
        RoutineEnded();
        return;
    }
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition({targPosition.x, targPosition.y, GetTransform()->GetPosition().z},
                               {this, &AIRoutines_Guard::OnTargetReached}, 0.0f);
    movingToTarget = true;
}

void AIRoutines_Guard::OnTargetReached() {
    // The movement keeps its arrival callback; a later stop of another walk is no arrival.
    if (!m_InPeriod || !movingToTarget) return;
    movingToTarget = false;
    engine::Vector2 inmates = engine::Vector2::zero();
    // With no inmate waypoint he stays at the post and keeps his current direction.
    if (!RoutineWaypoints::GetRandomWaypoint(RoutineManager::AgentTypes::Inmate, inmates)) return;
    if (Character* c = character.Get()) {
        const engine::Vector3 own = GetTransform()->GetPosition();
        c->FaceDirection(engine::Vector2(inmates.x - own.x, inmates.y - own.y));
    }
}

void AIRoutines_Guard::ReturnToRoutine() {
    // Until StartRoutine orders the walk back, an arrival callback must not count as reaching the
    // post.
    movingToTarget = false;
    readyToStart = true;
}

void AIRoutines_Guard::RoutineEnded() {
    if (m_InPeriod) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIRoutines_Guard::RoutineEnded);
    m_InPeriod = false;
    movingToTarget = false;
    readyToStart = false;
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoBehaviour.Remove(this, &AIRoutines_Guard::DoBehaviour);
        ai->PrimaryBehaviourfinished.Remove(this, &AIRoutines_Guard::ReturnToRoutine);
    }
}
