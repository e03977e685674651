// Re-arming guards at the weapon rack.
#include "ai/AIFetchWeapon_Guards.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/LoadingManager.h"

// Sends an unarmed guard to the weapon rack and hands him a new weapon there. The passive step
// claims the primary slot; the primary step then orders the walk, waits out the arrival timer and
// ends the task. readyToStart and movingToTarget carry the stage between steps: ready means a walk
// must be ordered, moving means it is under way, and neither means the equip wait runs. The two
// warning flags are shared by the guards, while m_GaveUp is each guard's own.
ENGINE_REGISTER_COMPONENT(AIFetchWeapon_Guards)

bool AIFetchWeapon_Guards::s_WarnedNoCache = false;
bool AIFetchWeapon_Guards::s_WarnedNoWeapon = false;

namespace {
constexpr const char* kLog = "FetchWeapon";
}  // namespace

// The flags are static and outlive a level's components, so without this call a later level would
// log neither message.
void AIFetchWeapon_Guards::ResetStatics() {
    s_WarnedNoCache = false;
    s_WarnedNoWeapon = false;
}

void AIFetchWeapon_Guards::DescribeFields(engine::FieldTable<AIFetchWeapon_Guards>& f) {
    ENGINE_FIELD(f, WeaponToFetch);
    ENGINE_FIELD(f, EquippingWeaponTime);
}

void AIFetchWeapon_Guards::Start() {
    if (!character) character = GetComponent<Character>();
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    movingToTarget = false;
    readyToStart = false;
    weaponCache = engine::GameObject::Find(kWeaponCacheName);
    if (AIBehaviourController* ai = behaviourController.Get())
        ai->DoPassiveBehaviour.Add(this, &AIFetchWeapon_Guards::CheckWeapon);
}

void AIFetchWeapon_Guards::CheckWeapon() {
    // Before loading has finished, a missing rack is neither logged nor a reason to give up.
    if (m_GaveUp || !LoadingManager::IsLoadingFinished()) return;
    if (!weaponCache) {
        // Told once the level runs; this guard's check goes for the rest of it.
        if (!s_WarnedNoCache)
            engine::Log::Warning(std::string("the level has no \"") + kWeaponCacheName +
                                     "\": guards who lose their weapon stay unarmed",
                                 kLog);
        s_WarnedNoCache = true;
        m_GaveUp = true;
        if (AIBehaviourController* ai = behaviourController.Get())
            ai->DoPassiveBehaviour.Remove(this, &AIFetchWeapon_Guards::CheckWeapon);
        return;
    }
    const Character* c = character.Get();
    AIBehaviourController* ai = behaviourController.Get();
    if (!c || !ai || c->isKnockedOut || c->isBound || c->weapon()) return;
    // An occupied slot is left alone, which also keeps the guard's own trip from being claimed
    // afresh each step.
    if (AIBehaviourController::IsSet(ai->DoPrimaryBehaviour)) return;
    AIBehaviourController::Assign(ai->DoPrimaryBehaviour, this, &AIFetchWeapon_Guards::FetchWeapon);
    // Removing first leaves one subscription however often a trip is claimed.
    ai->CombatBehaviourfinished.Remove(this, &AIFetchWeapon_Guards::ReturnToBehaviour);
    ai->CombatBehaviourfinished.Add(this, &AIFetchWeapon_Guards::ReturnToBehaviour);
    readyToStart = true;
}

void AIFetchWeapon_Guards::FetchWeapon() {
    if (readyToStart) {
        StartBehaviour();
        return;
    }
    if (movingToTarget) return;
    // The timer is tested before it is reduced: from 0.5 with steps of 0.25 s, two calls only
    // count down to 0 and the third gives the weapon.
    if (EquippingWeaponTimer <= 0.0f) {
        if (Character* c = character.Get(); c && !c->GiveWeapon(WeaponToFetch)) {
            if (!s_WarnedNoWeapon)
                engine::Log::Error("a guard could not be given a \"" + WeaponToFetch +
                                       "\" at the weapon rack; he stays unarmed",
                                   kLog);
            s_WarnedNoWeapon = true;
            // Without this the next passive step would find him still unarmed and send him off
            // again.
            m_GaveUp = true;
        }
        EndBehaviour();
    }
    EquippingWeaponTimer -= engine::Time::DeltaTime();
}

void AIFetchWeapon_Guards::StartBehaviour() {
    readyToStart = false;
    const engine::GameObject* rack = weaponCache.Get();
    if (!rack) {
        EndBehaviour();
        return;
    }
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition(rack->GetTransform()->GetPosition(),
                               {this, &AIFetchWeapon_Guards::TargetReached}, 0.0f);
    movingToTarget = true;
}

void AIFetchWeapon_Guards::TargetReached() {
    // The movement keeps its arrival callback; a later stop of another walk is no arrival.
    if (!movingToTarget) return;
    movingToTarget = false;
    EquippingWeaponTimer = EquippingWeaponTime;
}

// A fight during the equip wait also leads here; he walks again and arrival refills the timer, so
// the wait starts over.
void AIFetchWeapon_Guards::ReturnToBehaviour() {
    movingToTarget = false;
    readyToStart = true;
}

void AIFetchWeapon_Guards::EndBehaviour() {
    movingToTarget = false;
    readyToStart = false;
    AIBehaviourController* ai = behaviourController.Get();
    if (!ai) return;
    // The slot and the combat handler are let go before the finish is announced, so whoever is
    // told no longer finds this task in the slot.
    ai->DoPrimaryBehaviour.Remove(this, &AIFetchWeapon_Guards::FetchWeapon);
    ai->CombatBehaviourfinished.Remove(this, &AIFetchWeapon_Guards::ReturnToBehaviour);
    ai->TriggerPrimaryBehaviourfinished();
}
