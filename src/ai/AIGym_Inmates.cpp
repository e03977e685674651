// Inmates at exercise time.
#include "ai/AIGym_Inmates.h"

#include "ai/AIBehaviourController.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "regime/GymManager.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

// Takes an inmate to a gym place, puts it on the machine there and lets it chat until the period
// ends. Walking and period handling come from AIInmateRoutine, whose hooks this class fills:
// Arrived tests the machine and starts the workout or moves on, and IdleActions runs the chat
// timer. NewMachine answers the controller's restart notice by asking for the walk again. objInOut
// holds the machine found free at the last arrival.
ENGINE_REGISTER_COMPONENT(AIGym_Inmates)

namespace {
constexpr auto kInmate = RoutineManager::AgentTypes::Inmate;
constexpr int kExcercise = static_cast<int>(RoutineManager::Routines::Excercise);
constexpr int kInmateAgent = static_cast<int>(RoutineManager::AgentTypes::Inmate);
}  // namespace

void AIGym_Inmates::DescribeFields(engine::FieldTable<AIGym_Inmates>& f) {
    f.Inherit<AIInmateRoutine>();
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
}

void AIGym_Inmates::Start() {
    AIInmateRoutine::Start();
    readyToStart = false;
    pauseBeforeGo = false;
    if (engine::GameObject* managers = engine::GameObject::Find("Managers"))
        gym = managers->GetComponent<GymManager>();
}

void AIGym_Inmates::PeriodStarted() {
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->RestartBehaviour.Remove(this, &AIGym_Inmates::NewMachine);
        ai->RestartBehaviour.Add(this, &AIGym_Inmates::NewMachine);
    }
    objInOut.Reset();
}

void AIGym_Inmates::IdleActions() {
    chatTimer -= engine::Time::DeltaTime();
    if (chatTimer < 0.0f) {
        Say("Text.Inmates.Gym");
        chatTimer = Draw(MinChatTime, MaxChatTime);
    }
}

void AIGym_Inmates::Arrived() {
    chatTimer = Draw(MinChatTime, MaxChatTime);
    objInOut.Reset();
    engine::GameObject* machine = nullptr;
    // Without a gym manager the place counts as taken. A false answer must have filled machine,
    // since it is used below without a test.
    if (!gym || gym->IsGymEquipmentOccupied(targPosition, machine)) {
        // The old place is given back only after another was sought, so the search does not find
        // it free and offer it again.
        const engine::Vector2 old = targPosition;
        engine::Vector2 next;
        if (RoutineWaypoints::GetFreeWaypoint(kInmate, next)) {
            targPosition = next;
            WalkTo(targPosition);
        } else {
            RoutineEnded();
        }
        RoutineWaypoints::FreeWaypoint(old, kExcercise, kInmateAgent);
        return;
    }
    objInOut = machine;
    const ObjectInteraction* interaction = machine->GetComponent<ObjectInteraction>();
    if (!interaction || interaction->characterStateHandler.empty()) {
        engine::Log::Debug(
            machine->GetName() + " names no workout; " + GetGameObject()->GetName() + " sits out the period",
            "InmateRoutine");
        RoutineEnded();
        return;
    }
    if (Character* c = character.Get()) {
        c->SetObjectInteractionHandler(machine, interaction->characterStateHandler, nullptr, nullptr);
        c->Interact(false);
    }
}

// targPosition is kept, so StartRoutine skips choosing and walks back to the same place; Arrived
// then asks whether the machine is still free.
void AIGym_Inmates::NewMachine() {
    RoutineWaypoints::FreeWaypoint(targPosition, kExcercise, kInmateAgent);
    readyToStart = true;
    movingToTarget = true;
    pauseBeforeGo = true;
}

void AIGym_Inmates::PeriodEnded() {
    if (AIBehaviourController* ai = behaviourController.Get())
        ai->RestartBehaviour.Remove(this, &AIGym_Inmates::NewMachine);
    // An empty objInOut means no machine was reached since the last reset, so there is no workout
    // to clear.
    if (objInOut) {
        if (Character* c = character.Get()) c->autoClearInteractionHandler = true;
        objInOut.Reset();
    }
}

bool AIGym_Inmates::IsAtPlace() const {
    if (!AIInmateRoutine::IsAtPlace()) return false;
    const Character* c = character.Get();
    // Both tests are needed: the inmate may be interacting with something else, or have the
    // machine as its target without using it.
    const engine::GameObject* machine = objInOut.Get();
    return c && machine && c->interactionTarget.Get() == machine && c->isInteracting();
}
