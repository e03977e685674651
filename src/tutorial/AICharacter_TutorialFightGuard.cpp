/*
 * Hooks a step into the guard's passive behaviour that watches his list of combatants and switches
 * his combat behaviour on and off. Start fills in the references and adds the step; from then on
 * the controller drives it. inCombat remembers the last state, so the chase is assigned and the
 * line spoken only when a fight begins, and the slot is released only when it ends.
 */
#include "tutorial/AICharacter_TutorialFightGuard.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "tutorial/OfficerName.h"

ENGINE_REGISTER_COMPONENT(AICharacter_TutorialFightGuard)

void AICharacter_TutorialFightGuard::DescribeFields(engine::FieldTable<AICharacter_TutorialFightGuard>& f) {
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, combat);
    ENGINE_FIELD(f, chase);
    ENGINE_FIELD(f, chat);
}

void AICharacter_TutorialFightGuard::Start() {
    inCombat = false;
    // A reference set in the scene wins; only an empty one is looked up.
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!combat) combat = GetComponent<Combat>();
    if (!chase) chase = GetComponent<AIChase>();
    if (!chat) chat = GetComponent<AIChat>();
    if (Character* self = GetComponent<Character>()) NameAsOfficer(*self);
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoPassiveBehaviour.Add(this, &AICharacter_TutorialFightGuard::DoBehaviour);
    } else {
        engine::Log::Error(
            "\"" + GetGameObject()->GetName() + "\" has no behaviour controller: he never fights back",
            "AICharacter_TutorialFightGuard");
    }
}

void AICharacter_TutorialFightGuard::DoBehaviour() {
    Combat* fight = combat.Get();
    AIChase* follow = chase.Get();
    AIBehaviourController* ai = behaviourController.Get();
    // The chat is not required here: without it he fights silently.
    if (!fight || !follow || !ai) return;
    if (fight->HasCombatants()) {
        engine::GameObject* opponent = fight->combatants.front().Get();
        // Refreshed at every step, before the early return, because the first combatant can change
        // during a fight.
        follow->SetTarget(opponent);
        follow->SetDistance(kChaseDistance);
        if (inCombat) return;
        AIBehaviourController::Assign(ai->DoCombatBehaviour, follow, &AIChase::DoBehaviour);
        follow->TriggerPathAgain();
        inCombat = true;
        if (AIChat* speech = chat.Get()) {
            const Character* self = GetComponent<Character>();
            speech->NewMessage()
                .SetTargetChar(opponent ? opponent->GetComponent<Character>() : nullptr)
                .SetForceSpeech(true)
                .SaySomethingWithSpecificCheck(
                    kFightingKey, self && self->characterID ? *self->characterID : std::string());
        }
    } else if (inCombat) {
        follow->SetTarget(nullptr);
        follow->SetDistance(kChaseDistance);
        // The slot is emptied before the controller is told that combat is over, so the chase is
        // no longer in it by then.
        ai->DoCombatBehaviour.Clear();
        ai->TriggerCombatBehaviourfinished();
        inCombat = false;
    }
}
