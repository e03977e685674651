// The visitor kind: looks, showing and hiding, and fighting back.
#include "ai/AICharacter_Visitor.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "framework/AIWorldEventMan.h"

// Switches a character between hidden and visiting, and drives its fight back. Awake hides it,
// OnVisit shows it in a drawn look, and EndVisit hides it again, called either by the VisitEnded
// event or by the controller when the primary behaviour finishes. The fight is tracked apart from
// the visit: DoBehaviour reads the combatant list on each passive step, and inCombat marks a fight
// whose chase and combat slot still have to be cleared.
ENGINE_REGISTER_COMPONENT(AICharacter_Visitor)

namespace {
constexpr const char* kLog = "Visits";
}  // namespace

void AICharacter_Visitor::VisitorAnim::DescribeFields(engine::FieldTable<VisitorAnim>& f) {
    ENGINE_FIELD(f, anim);
    ENGINE_FIELD(f, name);
}

void AICharacter_Visitor::DescribeFields(engine::FieldTable<AICharacter_Visitor>& f) {
    ENGINE_FIELD(f, VisitorAnims);
}

void AICharacter_Visitor::TakeLinks() {
    if (!character) character = GetComponent<Character>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!combat) combat = GetComponent<Combat>();
    if (!chase) chase = GetComponent<AIChase>();
    if (!chat) chat = GetComponent<AIChat>();
}

void AICharacter_Visitor::Awake() {
    character = GetComponent<Character>();
    if (Character* c = character.Get()) c->role = Character::eRole::Visitor;
    // The controller may not be linked before TakeLinks runs in Start; EndVisit allows for that
    // and still hides the character.
    EndVisit();
}

void AICharacter_Visitor::Start() {
    TakeLinks();
    inCombat = visiting = false;
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AICharacter_Visitor::DoBehaviour);
    AIWorldEventMan::Visitation.Subscribe(this, &AICharacter_Visitor::OnVisit);
    AIWorldEventMan::VisitEnded.Subscribe(this, &AICharacter_Visitor::EndVisit);
    m_Subscribed = true;
}

void AICharacter_Visitor::OnDestroy() {
    if (!m_Subscribed) return;
    AIWorldEventMan::Visitation.Unsubscribe(this, &AICharacter_Visitor::OnVisit);
    AIWorldEventMan::VisitEnded.Unsubscribe(this, &AICharacter_Visitor::EndVisit);
}

void AICharacter_Visitor::OnVisit(int32_t /*chair*/) {
    // A second call during a visit changes nothing: no new look is drawn and EndVisit is not added
    // to the controller twice.
    if (visiting) return;
    visiting = true;
    if (behaviourController)
        behaviourController->PrimaryBehaviourfinished.Add(this, &AICharacter_Visitor::EndVisit);
    // The index is used unchecked, so this relies on Range leaving out its upper bound: three
    // looks give 0, 1 or 2. With no looks the visitor comes as it is.
    if (!VisitorAnims.empty())
        ApplyLook(VisitorAnims[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(VisitorAnims.size())))]);
    // Shown last, so that the visitor appears with its new look already applied.
    if (Character* c = character.Get()) c->ShowInPrison(true);
}

void AICharacter_Visitor::ApplyLook(const VisitorAnim& look) {
    Character* c = character.Get();
    if (!c) return;
    // The path is tried first so that one that does not load leaves the current animation in
    // place. An empty path skips the trial and is handed to SetAnimation as it is.
    if (!look.anim.empty() && !engine::Resources::Load<engine::AnimatorController>(look.anim)) {
        engine::Log::Error(GetGameObject()->GetName() + ": the look \"" + look.name +
                               "\" has no animator at " + look.anim + "; the visitor keeps its body",
                           kLog);
    } else {
        c->SetAnimation(look.anim);
    }
    // Applied even when the animator failed to load, so the visitor can carry the new name on its
    // old body.
    if (!look.name.empty()) c->characterName = look.name;
}

void AICharacter_Visitor::EndVisit() {
    visiting = false;
    // Joined once per visit; leaving here keeps the list from growing a visit at a time.
    if (behaviourController)
        behaviourController->PrimaryBehaviourfinished.Remove(this, &AICharacter_Visitor::EndVisit);
    if (Character* c = character.Get()) c->ShowInPrison(false);
}

void AICharacter_Visitor::DoBehaviour() {
    Combat* fists = combat.Get();
    if (fists && fists->HasCombatants()) {
        engine::GameObject* attacker = fists->combatants.front().Get();
        // Set again on each step, so when the first combatant drops out of the list the chase
        // turns to the next one.
        if (chase) chase->SetTarget(attacker);
        // The chase is placed and the line spoken only on the first step of a fight; later steps
        // just renew the target.
        if (!inCombat) {
            if (chase && behaviourController)
                AIBehaviourController::Assign(behaviourController->DoCombatBehaviour, chase.Get(),
                                              &AIChase::DoBehaviour);
            inCombat = true;
            if (chat) {
                const Character* self = character.Get();
                chat->NewMessage()
                    .SetTargetChar(attacker ? attacker->GetComponent<Character>() : nullptr)
                    .SaySomethingWithSpecificCheck("Text.Inmates.Attacked",
                                                   self && self->characterID ? *self->characterID : "");
            }
        }
        return;
    }
    // Without this the code below would clear the combat slot and announce the end of a fight on
    // each peaceful step.
    if (!inCombat) return;
    if (chase) chase->SetTarget(nullptr);
    if (AIBehaviourController* ai = behaviourController.Get()) {
        // Emptied before the end is announced, so whoever is told of it finds the chase already
        // gone from the slot.
        ai->DoCombatBehaviour.Clear();
        ai->TriggerCombatBehaviourfinished();
    }
    inCombat = false;
}
