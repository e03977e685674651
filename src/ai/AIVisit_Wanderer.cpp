// Visiting wanderers: in for a visit, out on a fight or when the visit ends, and their record.
#include "ai/AIVisit_Wanderer.h"

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_PrisonWorker.h"
#include "ai/AICharacter_Warden.h"
#include "ai/AIMovement.h"
#include "ai/AIPatrol.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/SaveArchive.h"
#include "hud/FollowingText.h"
#include "hud/UIItemBuilder.h"

// Switches a character between hidden at its spawn point and shown on patrol, changing the routine
// callback, the visibility of character and name tag, and a passive fight check together. OnVisit
// opens a visit, CheckForCombat can cut it short through LeavePrison, and EndVisit is the callback
// of the walk home. Start sets the hidden state first, so a visit asked for earlier, by a call or
// a loaded record, is parked in m_ResumeVisit and replayed at its end.
ENGINE_REGISTER_COMPONENT(AIVisit_Wanderer)

void AIVisit_Wanderer::TakeLinks() {
    if (!character) character = GetComponent<Character>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!movement) movement = GetComponent<AIMovement>();
    if (!patrol) patrol = GetComponent<AIPatrol>();
}

void AIVisit_Wanderer::Start() {
    TakeLinks();
    // Needs the links taken above, since it hides the character through them. No sensor has been
    // added yet, so it removes none.
    EndVisit();
    spawnPos = GetTransform()->GetPosition();
    HoldRoutineSlot();
    if (Character* c = character.Get()) UIItemBuilder::ShowCharacterName(c->GetGameObject());
    ShowLabel(false);
    // Must be true before the replay below; otherwise OnVisit would only park the request again.
    m_Started = true;
    if (m_ResumeVisit) {
        m_ResumeVisit = false;
        OnVisit();
    }
}

void AIVisit_Wanderer::HoldRoutineSlot() {
    if (AIBehaviourController* ai = behaviourController.Get())
        AIBehaviourController::Assign(ai->DoBehaviour, this, &AIVisit_Wanderer::WaitForRoutine);
}

void AIVisit_Wanderer::ShowLabel(bool shown) {
    const Character* c = character.Get();
    if (FollowingText* label = c ? c->m_CharacterNameTagIndex.Get() : nullptr) label->ForceHidden(!shown);
}

void AIVisit_Wanderer::OnVisit() {
    if (!m_Started) {
        m_ResumeVisit = true;
        return;
    }
    isVisiting = true;
    if (Character* c = character.Get()) c->ShowInPrison(true);
    ShowLabel(true);
    if (AIBehaviourController* ai = behaviourController.Get()) {
        // The empty slot also tells CheckForCombat that the character is visiting and not already
        // walking home.
        ai->DoBehaviour.Clear();
        // One sensor however often the character is called in during a visit.
        if (!m_Sensing) {
            ai->DoPassiveBehaviour.Add(this, &AIVisit_Wanderer::CheckForCombat);
            m_Sensing = true;
        }
    }
    if (AIPatrol* walk = patrol.Get()) walk->ReturnToPatrol();
}

void AIVisit_Wanderer::CheckForCombat() {
    const Character* c = character.Get();
    const Combat* fists = c ? c->combat.Get() : nullptr;
    if (!fists) fists = GetComponent<Combat>();
    const AIBehaviourController* ai = behaviourController.Get();
    // A filled routine slot means the character is already being held or sent home. The first
    // check that finds combatants calls LeavePrison, which fills the slot, so later checks of the
    // same fight do not start the walk again.
    if (fists && fists->HasCombatants() && ai && !AIBehaviourController::IsSet(ai->DoBehaviour))
        LeavePrison();
}

void AIVisit_Wanderer::LeavePrison() {
    // Held before the walk begins, so that neither a routine nor the patrol competes with the trip
    // home.
    HoldRoutineSlot();
    if (AIMovement* walk = movement.Get())
        walk->TravelToPosition(spawnPos, {this, &AIVisit_Wanderer::EndVisit}, 0.0f);
}

void AIVisit_Wanderer::EndVisit() {
    isVisiting = false;
    if (AIBehaviourController* ai = behaviourController.Get(); ai && m_Sensing)
        ai->DoPassiveBehaviour.Remove(this, &AIVisit_Wanderer::CheckForCombat);
    m_Sensing = false;
    if (Character* c = character.Get()) c->ShowInPrison(false);
    ShowLabel(false);
}

void AIVisit_Wanderer::DescribeSavePart(SaveArchive& record) {
    record.Child("VisitWandererAI", [this](SaveArchive& part) {
        // A parked visit counts as a visit, so a save made before Start keeps it. When reading,
        // this variable receives the stored value, or false when there is none.
        bool visiting = isVisiting || m_ResumeVisit;
        part.Value("Visiting", visiting, {.fallback = false, .xmlAt = 0});
        if (!part.IsReading()) return;
        if (visiting) {
            OnVisit();
            // The owner kind did not call this visit in: its way out is subscribed here.
            if (auto* warden = GetComponent<AICharacter_Warden>()) warden->SubscribeLeave();
            if (auto* worker = GetComponent<AICharacter_PrisonWorker>()) worker->SubscribeLeave();
        } else {
            isVisiting = false;
            // Drops a parked visit too; otherwise Start would replay it against the loaded record.
            m_ResumeVisit = false;
        }
    });
}
