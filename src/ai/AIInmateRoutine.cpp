// The inmates' routine-period behaviours' shared steps.
#include "ai/AIInmateRoutine.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "items/GenericItemContainerManager.h"
#include "regime/RoutineManager.h"

// Carries an inmate through a routine period: pick a place, walk there, idle until the period
// ends. The period's world event leads to RoutineStarted, which puts DoBehaviour in the routine
// slot; that step calls StartRoutine while readyToStart is set, waits out the walk and then calls
// the subclass's IdleActions. OnTargetReached hands over to the subclass's Arrived. A finished
// primary task sets readyToStart again, and RoutineEnded, called by the world event or by the
// class itself, undoes what RoutineStarted set up.
void AIInmateRoutine::DescribeFields(engine::FieldTable<AIInmateRoutine>& f) {
    ENGINE_FIELD(f, aiMovement);
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, chat);
}

void AIInmateRoutine::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!character) character = GetComponent<Character>();
    if (!chat) chat = GetComponent<AIChat>();
    RegisterForEvents();
    movingToTarget = false;
}

void AIInmateRoutine::RegisterForEvents() {
    PeriodEvent().Subscribe(this, &AIInmateRoutine::RoutineStarted);
}

void AIInmateRoutine::RoutineStarted() {
    AIBehaviourController* ai = behaviourController.Get();
    if (!ai) return;
    // Unless the subclass takes busy slots, an inmate whose slot is in use skips the period.
    if (!TakesBusySlot() && AIBehaviourController::IsSet(ai->DoBehaviour)) return;
    // The start event may come again before the period has ended; the flag keeps RoutineEnded
    // subscribed once.
    if (!m_InPeriod) {
        AIWorldEventMan::RoutineEnded.Subscribe(this, &AIInmateRoutine::RoutineEnded);
        m_InPeriod = true;
    }
    AIBehaviourController::Assign(ai->DoBehaviour, this, &AIInmateRoutine::DoBehaviour);
    ai->PrimaryBehaviourfinished.Remove(this, &AIInmateRoutine::ReturnToRoutine);
    ai->PrimaryBehaviourfinished.Add(this, &AIInmateRoutine::ReturnToRoutine);
    readyToStart = true;
    movingToTarget = true;
    m_Arrived = false;
    // Zero marks that no place is chosen yet and makes StartRoutine call ChooseTarget.
    targPosition = engine::Vector2::zero();
    PeriodStarted();
}

// targPosition is kept, so the inmate returns to the place it already had.
void AIInmateRoutine::ReturnToRoutine() {
    readyToStart = true;
    movingToTarget = false;
    m_Arrived = false;
}

void AIInmateRoutine::RoutineEnded() {
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoBehaviour.Clear();
        ai->PrimaryBehaviourfinished.Remove(this, &AIInmateRoutine::ReturnToRoutine);
    }
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIInmateRoutine::RoutineEnded);
    m_InPeriod = false;
    m_Arrived = false;
    PeriodEnded();
}

void AIInmateRoutine::DoBehaviour() {
    if (readyToStart) {
        StartRoutine();
        if (!IdlesInPlanningFrame()) return;
    }
    // RoutineStarted sets this flag ahead of the walk, so when StartRoutine ends the period for
    // lack of a place, no idle action follows even if IdlesInPlanningFrame is true.
    if (movingToTarget) return;
    IdleActions();
}

void AIInmateRoutine::StartRoutine() {
    readyToStart = false;
    if (targPosition == engine::Vector2::zero() && !ChooseTarget()) {
        engine::Log::Debug(
            GetGameObject()->GetName() + " has no place at " + PeriodName() + " and sits out the period",
            "InmateRoutine");
        RoutineEnded();
        return;
    }
    WalkTo(targPosition);
    // Only walks started here get the pause; a direct call of WalkTo sets none.
    if (AIMovement* move = aiMovement.Get(); move && PauseBeforeWalk() > 0.0f)
        move->pauseTime = PauseBeforeWalk();
}

// Places are flat, so the inmate keeps its own z.
void AIInmateRoutine::WalkTo(engine::Vector2 place) {
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition({place.x, place.y, GetTransform()->GetPosition().z},
                               {this, &AIInmateRoutine::OnTargetReached}, 0.0f);
    movingToTarget = true;
}

bool AIInmateRoutine::ChooseTarget() {
    return RoutineWaypoints::GetFreeWaypoint(RoutineManager::AgentTypes::Inmate, targPosition);
}

void AIInmateRoutine::OnTargetReached() {
    // The flags are set before Arrived, which may call WalkTo or RoutineEnded; set afterwards they
    // would wipe out the new walk or mark an ended period as arrived.
    movingToTarget = false;
    m_Arrived = true;
    Arrived();
}

bool AIInmateRoutine::IsAtPlace() const {
    if (!m_InPeriod || !m_Arrived || readyToStart || movingToTarget) return false;
    // A fight or one-off task can begin without touching the flags above, so the two slots are
    // checked as well.
    const AIBehaviourController* ai = behaviourController.Get();
    return ai && !AIBehaviourController::IsSet(ai->DoCombatBehaviour) &&
           !AIBehaviourController::IsSet(ai->DoPrimaryBehaviour);
}

float AIInmateRoutine::Draw(int min, int max) {
    return static_cast<float>(engine::Random::Range(min, max));
}

std::string AIInmateRoutine::CharacterId() const {
    const Character* c = character.Get();
    return c && c->characterID ? *c->characterID : std::string();
}

// Takes the first owned object named exactly "Bed". On false, bed and targPosition are unchanged,
// and only the manager may have been stored in cells.
bool AIInmateRoutine::TargetOwnBed(engine::Ref<GenericItemContainerManager>& cells,
                                   engine::Ref<engine::GameObject>& bed) {
    if (!cells) cells = GenericItemContainerManager::GetInstance();
    const GenericItemContainerManager* manager = cells.Get();
    const std::string id = CharacterId();
    if (!manager || id.empty()) return false;
    const auto owned = manager->GetObjectsByOwnerID(id);
    if (!owned) return false;
    for (engine::GameObject* obj : *owned) {
        if (obj && obj->GetName() == "Bed") {
            bed = obj;
            const engine::Vector3 p = obj->GetTransform()->GetPosition();
            targPosition = {p.x, p.y};
            return true;
        }
    }
    return false;
}

void AIInmateRoutine::Say(const char* key) {
    if (AIChat* c = chat.Get()) c->NewMessage().SaySomethingWithSpecificCheck(key, CharacterId());
}
