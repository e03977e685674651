// An NPC without an outfit fetching one.
#include "ai/AIFetchOutfit.h"

#include <string>

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "items/GenericItemContainerManager.h"

// Watches whether a character is without an outfit and, if so, takes over its primary behaviour to
// fetch one. CheckOutfit is the passive sensor that claims the free slot; FetchOutfit then runs as
// that behaviour through walking, a dressing delay and GiveOutfit. EndTask frees the slot again.
// If combat interrupts, ReturnToBehaviour makes the walk start over.
ENGINE_REGISTER_COMPONENT(AIFetchOutfit)

namespace {
constexpr const char* kLog = "AIFetchOutfit";
}  // namespace

void AIFetchOutfit::DescribeFields(engine::FieldTable<AIFetchOutfit>& f) {
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, movement);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, OutfitToFetch);
    ENGINE_FIELD(f, PuttingClothesOnTime);
}

void AIFetchOutfit::Start() {
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!movement) movement = GetComponent<AIMovement>();
    if (!character) character = GetComponent<Character>();
    movingToTarget = false;
    readyToStart = false;
    // The places are tried in a fixed order and the first one found wins; the desk lookup needs a
    // character with an id.
    laundryBasket = engine::GameObject::Find("Laundry_Clean");
    if (!laundryBasket) {
        Desks = GenericItemContainerManager::GetInstance();
        const Character* c = character.Get();
        if (Desks && c && c->characterID) laundryBasket = Desks->GetDeskByOwnerID(*c->characterID);
    }
    if (!laundryBasket) laundryBasket = engine::GameObject::Find("Weapon_New");
    // Without a place to go or a controller the sensor is not added, so this character never
    // starts fetching.
    if (laundryBasket && behaviourController) {
        behaviourController->DoPassiveBehaviour.Add(this, &AIFetchOutfit::CheckOutfit);
        m_Sensing = true;
    }
}

void AIFetchOutfit::OnDestroy() {
    StopSensing();
}

void AIFetchOutfit::StopSensing() {
    // The flag lets this run twice without harm: once after a failed dressing and again from
    // OnDestroy.
    if (!m_Sensing) return;
    m_Sensing = false;
    if (AIBehaviourController* controller = behaviourController.Get())
        controller->DoPassiveBehaviour.Remove(this, &AIFetchOutfit::CheckOutfit);
}

void AIFetchOutfit::CheckOutfit() {
    const Character* c = character.Get();
    AIBehaviourController* controller = behaviourController.Get();
    if (!c || !controller || c->isKnockedOut || c->outfit()) return;
    // Another behaviour holds the slot. Nothing is queued; the sensor simply tries again on its
    // next call.
    if (AIBehaviourController::IsSet(controller->DoPrimaryBehaviour)) return;
    AIBehaviourController::Assign(controller->DoPrimaryBehaviour, this, &AIFetchOutfit::FetchOutfit);
    controller->CombatBehaviourfinished.Add(this, &AIFetchOutfit::ReturnToBehaviour);
    readyToStart = true;
}

void AIFetchOutfit::StartBehaviour() {
    readyToStart = false;
    // Each walk gets the full time limit, including one started again after combat.
    m_WalkTime = 0.0f;
    const engine::GameObject* place = laundryBasket.Get();
    if (AIMovement* walker = movement.Get(); walker && place)
        walker->TravelToPosition(place->GetTransform()->GetPosition(), {this, &AIFetchOutfit::TargetReached},
                                 kArrivalTolerance);
    // Also set without an AIMovement or a place: the walk time then runs out in FetchOutfit and he
    // dresses where he stands.
    movingToTarget = true;
}

void AIFetchOutfit::FetchOutfit() {
    if (readyToStart) StartBehaviour();
    if (movingToTarget) {
        m_WalkTime += engine::Time::DeltaTime();
        if (m_WalkTime < kGiveUpWalkTime) return;
        // The place cannot be reached from here: dressing where he stands beats standing naked.
        if (!m_ReportedGiveUp) {
            const Character* c = character.Get();
            engine::Log::Warning("\"" + (c ? c->characterID.value_or("?") : std::string("?")) +
                                     "\" could not reach its outfit within 30 s and dresses where it stands",
                                 kLog);
            m_ReportedGiveUp = true;
        }
        // The path is dropped first, so he does not walk on while dressing.
        if (AIMovement* walker = movement.Get()) walker->CancelCurrentPath();
        TargetReached();
        return;
    }
    // If TargetReached set 2 seconds and each step takes 0.5, four steps bring the timer to 0 and
    // the fifth dresses him.
    if (PuttingClothesOnTimer <= 0.0f) {
        Character* c = character.Get();
        // An outfit received in the meantime is kept: GiveOutfit is not called and the task just
        // ends.
        if (c && !c->outfit() && !c->GiveOutfit(OutfitToFetch)) {
            // Without this the sensor would send him off again at once, for ever.
            engine::Log::Error("\"" + c->characterID.value_or("?") + "\" cannot wear its outfit (" +
                                   std::string(Character::OutfitItemName(OutfitToFetch)) +
                                   "); it fetches none again",
                               kLog);
            StopSensing();
        }
        EndTask();
        return;
    }
    PuttingClothesOnTimer -= engine::Time::DeltaTime();
}

void AIFetchOutfit::EndTask() {
    AIBehaviourController* controller = behaviourController.Get();
    if (!controller) return;
    // The slot is emptied before the end is announced, so whoever reacts to it finds the slot
    // free. The combat listener goes too; otherwise a later fight would re-arm a finished task.
    controller->DoPrimaryBehaviour.Clear();
    controller->CombatBehaviourfinished.Remove(this, &AIFetchOutfit::ReturnToBehaviour);
    controller->TriggerPrimaryBehaviourfinished();
}

void AIFetchOutfit::TargetReached() {
    movingToTarget = false;
    PuttingClothesOnTimer = PuttingClothesOnTime;
}

void AIFetchOutfit::ReturnToBehaviour() {
    movingToTarget = false;
    // The next FetchOutfit plans the walk from wherever the fight left him, even if he had already
    // begun to dress.
    readyToStart = true;
}
