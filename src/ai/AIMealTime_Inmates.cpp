// Inmates at meal time.
#include "ai/AIMealTime_Inmates.h"

#include <cmath>

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "characters/SittingState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "regime/DiningRoomManager.h"
#include "regime/FoodTrayInteraction.h"
#include "regime/RoutineManager.h"

// Runs an inmate's meal as a small state machine: walk to a tray, take food, walk to a seat, sit,
// and chat until the period ends. RoutineStarted claims the controller's routine slot, after which
// DoBehaviour runs at most one pending step per call, chosen by the readyTo flags. The walks
// report back through the two target-reached handlers, which only set the flag for the next step.
// Tray and seat share targPosition, with (0, 0) meaning that a target still has to be chosen.
// Interruptions come in through ReturnToRoutineTrays or NewChair, and RoutineEnded undoes the
// whole setup.
ENGINE_REGISTER_COMPONENT(AIMealTime_Inmates)

namespace {
constexpr auto kInmate = RoutineManager::AgentTypes::Inmate;
constexpr int kMealTime = static_cast<int>(RoutineManager::Routines::MealTime);
constexpr int kInmateAgent = static_cast<int>(RoutineManager::AgentTypes::Inmate);
}  // namespace

void AIMealTime_Inmates::DescribeFields(engine::FieldTable<AIMealTime_Inmates>& f) {
    ENGINE_FIELD(f, aiMovement);
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, chat);
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
}

void AIMealTime_Inmates::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!character) character = GetComponent<Character>();
    if (!chat) chat = GetComponent<AIChat>();
    AIWorldEventMan::MealTime.Subscribe(this, &AIMealTime_Inmates::RoutineStarted);
    movingToTarget = false;
    if (engine::GameObject* managers = engine::GameObject::Find("Managers"))
        DiningRoom = managers->GetComponent<DiningRoomManager>();
    dining = engine::GameObject::Find("FoodMainTrigger");
}

void AIMealTime_Inmates::RoutineStarted() {
    AIBehaviourController* ai = behaviourController.Get();
    // A slot already in use, be it by another routine or by this meal, leaves everything as it is.
    if (!ai || AIBehaviourController::IsSet(ai->DoBehaviour)) return;
    // The flag keeps the end event subscribed once, even if the slot was emptied from outside and
    // the meal starts again.
    if (!m_InPeriod) AIWorldEventMan::RoutineEnded.Subscribe(this, &AIMealTime_Inmates::RoutineEnded);
    m_InPeriod = true;
    AIBehaviourController::Assign(ai->DoBehaviour, this, &AIMealTime_Inmates::DoBehaviour);
    // Removing before adding keeps each handler on its list once. Both possible handlers go,
    // because PickUpTray swaps one for the other during the meal.
    ai->PrimaryBehaviourfinished.Remove(this, &AIMealTime_Inmates::ReturnToRoutineTrays);
    ai->PrimaryBehaviourfinished.Remove(this, &AIMealTime_Inmates::NewChair);
    ai->PrimaryBehaviourfinished.Add(this, &AIMealTime_Inmates::ReturnToRoutineTrays);
    ai->RestartBehaviour.Remove(this, &AIMealTime_Inmates::NewChair);
    ai->RestartBehaviour.Add(this, &AIMealTime_Inmates::NewChair);
    readyToStartTrays = true;
    readyToStartChairs = false;
    readyToPickUpTray = false;
    readyToSitDown = false;
    // Counts as walking from the start, which holds back the chat in DoBehaviour until a seat is
    // reached.
    movingToTarget = true;
    targPosition = engine::Vector2::zero();
    trays.Reset();
    objInOut.Reset();
}

void AIMealTime_Inmates::DoBehaviour() {
    if (readyToStartTrays) {
        StartRoutineTrays();
    } else if (readyToStartChairs) {
        StartRoutineChairs();
    } else if (readyToPickUpTray) {
        PickUpTray();
    } else if (readyToSitDown) {
        SitOnChair();
    }
    // Tested after the step, since the step may just have begun a walk or ended the meal.
    if (movingToTarget || !m_InPeriod) return;
    chatTimer -= engine::Time::DeltaTime();
    // A whole number of seconds is drawn each time: limits of 5 and 8 give 5, 6 or 7.
    if (chatTimer < 0.0f) {
        if (AIChat* c = chat.Get())
            c->NewMessage().SaySomethingWithSpecificCheck("Text.Inmates.FoodHall", CharacterId());
        chatTimer = DrawChatTime();
    }
}

void AIMealTime_Inmates::StartRoutineTrays() {
    readyToStartTrays = false;
    // An interrupted walk goes back to the tray point chosen before.
    if (targPosition == engine::Vector2::zero() || !trays) {
        FoodTrayInteraction* tray = DiningRoom ? DiningRoom->GetRandomTray() : nullptr;
        if (!tray) {
            engine::Log::Debug(GetGameObject()->GetName() + " finds no tray with food and skips the meal",
                               "InmateRoutine");
            // Gives the slot back at once instead of searching again every frame.
            RoutineEnded();
            return;
        }
        trays = tray;
        const engine::Vector3 t = tray->GetTransform()->GetPosition();
        // The inmate stands one unit from the tray, on the side where the hall lies. With the tray
        // at y 4 and the hall at y 1, s is -1 and the point is y 3. Without a hall object both
        // heights are equal, s is 0 and the tray's own position is used.
        const float hallY = dining ? dining->GetTransform()->GetPosition().y : t.y;
        const float s = hallY > t.y ? 1.0f : (hallY < t.y ? -1.0f : 0.0f);
        targPosition = {t.x, t.y + s};
    }
    TravelTo(targPosition, &AIMealTime_Inmates::OnTrayTargetReached);
}

void AIMealTime_Inmates::OnTrayTargetReached() {
    // Only a flag is set here; the food is taken by the next DoBehaviour, so a meal that ended
    // meanwhile takes none.
    readyToPickUpTray = true;
}

void AIMealTime_Inmates::PickUpTray() {
    readyToPickUpTray = false;
    chatTimer = DrawChatTime();
    // Success is assumed first and taken back below if the tray is gone or empty.
    readyToStartChairs = true;
    // The tray point must go in either case: StartRoutineChairs would take it for a seat, and
    // StartRoutineTrays would walk back to the emptied tray.
    targPosition = engine::Vector2::zero();
    FoodTrayInteraction* tray = trays.Get();
    if (!tray || !tray->TakeFood()) {
        readyToStartTrays = true;
        readyToStartChairs = false;
        trays.Reset();
        return;
    }
    if (Character* c = character.Get()) c->SetHasFood(true);
    if (AIBehaviourController* ai = behaviourController.Get()) {
        // From here on an interruption must lead to a new seat and no longer back to the tray, so
        // the finish handler is exchanged once the food is in hand.
        ai->PrimaryBehaviourfinished.Remove(this, &AIMealTime_Inmates::ReturnToRoutineTrays);
        ai->PrimaryBehaviourfinished.Remove(this, &AIMealTime_Inmates::NewChair);
        ai->PrimaryBehaviourfinished.Add(this, &AIMealTime_Inmates::NewChair);
    }
}

void AIMealTime_Inmates::StartRoutineChairs() {
    readyToStartChairs = false;
    // GetFreeWaypoint writes the place it found into targPosition, which then stays set as the
    // mark of the place held until NewChair or SitOnChair gives it up.
    if (targPosition != engine::Vector2::zero() || RoutineWaypoints::GetFreeWaypoint(kInmate, targPosition)) {
        TravelTo(targPosition, &AIMealTime_Inmates::OnChairTargetReached);
        return;
    }
    engine::Log::Debug(GetGameObject()->GetName() + " finds no free seat and ends its meal", "InmateRoutine");
    RoutineEnded();
}

void AIMealTime_Inmates::OnChairTargetReached() {
    readyToSitDown = true;
    // The walk is over, so DoBehaviour may start counting down to the next chat line.
    movingToTarget = false;
}

void AIMealTime_Inmates::SitOnChair() {
    objInOut.Reset();
    readyToSitDown = false;
    engine::GameObject* chair = nullptr;
    // The same call that tests the seat also fills in the chair object used below.
    if (!DiningRoom || DiningRoom->IsChairOccupied(targPosition, chair)) {
        const engine::Vector2 old = targPosition;
        engine::Vector2 next;
        if (RoutineWaypoints::GetFreeWaypoint(kInmate, next)) {
            targPosition = next;
            TravelTo(targPosition, &AIMealTime_Inmates::OnChairTargetReached);
        } else {
            RoutineEnded();
        }
        // The taken place is freed only after the next one was asked for; freed earlier, the
        // search could hand the same place straight back.
        RoutineWaypoints::FreeWaypoint(old, kMealTime, kInmateAgent);
        return;
    }
    // Remembered so that RoutineEnded knows there is a chair to leave and IsSeatedWithFood can
    // compare it with the character's current target.
    objInOut = chair;
    if (Character* c = character.Get()) {
        c->SetObjectInteractionHandler(chair, "SittingState", nullptr, nullptr);
        c->Interact(false);
    }
}

// Leaves trays and targPosition alone, so StartRoutineTrays resumes the walk to the same tray
// point.
void AIMealTime_Inmates::ReturnToRoutineTrays() {
    readyToStartTrays = true;
    readyToStartChairs = false;
    readyToPickUpTray = false;
    readyToSitDown = false;
    movingToTarget = false;
}

void AIMealTime_Inmates::NewChair() {
    if (!m_InPeriod) return;
    if (targPosition != engine::Vector2::zero())
        RoutineWaypoints::FreeWaypoint(targPosition, kMealTime, kInmateAgent);
    // Zero makes StartRoutineChairs ask for a fresh place instead of walking to the one just
    // freed.
    targPosition = engine::Vector2::zero();
    objInOut.Reset();
    readyToStartTrays = false;
    readyToStartChairs = true;
    readyToPickUpTray = false;
    readyToSitDown = false;
    movingToTarget = false;
}

// Reached through the event and also directly, when no tray or no seat is found. After a direct
// call the inmate is unsubscribed, so the event no longer reaches it for this meal.
void AIMealTime_Inmates::RoutineEnded() {
    if (AIBehaviourController* ai = behaviourController.Get()) {
        // Only the slot this behaviour filled; a later period's handler stays.
        ai->DoBehaviour.Remove(this, &AIMealTime_Inmates::DoBehaviour);
        ai->PrimaryBehaviourfinished.Remove(this, &AIMealTime_Inmates::ReturnToRoutineTrays);
        ai->PrimaryBehaviourfinished.Remove(this, &AIMealTime_Inmates::NewChair);
        ai->RestartBehaviour.Remove(this, &AIMealTime_Inmates::NewChair);
    }
    if (m_InPeriod) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIMealTime_Inmates::RoutineEnded);
    m_InPeriod = false;
    Character* c = character.Get();
    // objInOut is set only once a free chair was found, so an inmate ended on its way there keeps
    // its interaction handling as it is.
    if (objInOut) {
        if (c) c->autoClearInteractionHandler = true;
        objInOut.Reset();
    }
    if (c) c->SetHasFood(false);
}

bool AIMealTime_Inmates::IsSeatedWithFood() const {
    const Character* c = character.Get();
    const engine::GameObject* chair = objInOut.Get();
    // The remembered chair alone is not enough: it stays set when the character is pulled off it,
    // so the character's own target has to match too.
    if (!m_InPeriod || !c || !chair || !c->HasFood() || c->interactionTarget.Get() != chair) return false;
    const auto* sitting = dynamic_cast<const SittingState*>(c->state.Get());
    // Getting onto the chair or up from it does not count, only the Sitting step itself.
    return sitting && sitting->CurrentStep() == SittingState::Step::Sitting;
}

void AIMealTime_Inmates::TravelTo(engine::Vector2 point, void (AIMealTime_Inmates::*reached)()) {
    // The height is the inmate's own, since targets are stored in two dimensions. The final 0 asks
    // for no early stop, so the path is walked to its end.
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition({point.x, point.y, GetTransform()->GetPosition().z}, {this, reached}, 0.0f);
    movingToTarget = true;
}

float AIMealTime_Inmates::DrawChatTime() const {
    return static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
}

std::string AIMealTime_Inmates::CharacterId() const {
    const Character* c = character.Get();
    return c && c->characterID ? *c->characterID : std::string();
}
