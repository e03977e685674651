// The NPCs' world reset.
#include "ai/AIReset.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"

ENGINE_REGISTER_COMPONENT(AIReset)

void AIReset::Start() {
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!character) character = GetComponent<Character>();
    spawnPoint = GetTransform()->GetPosition();
    AIWorldEventMan::WorldReset.Subscribe(this, &AIReset::reset);
}

void AIReset::reset() {
    Character* c = character.Get();
    if (!c || c->isAsleep) return;
    if (AIMovement* movement = GetComponent<AIMovement>()) movement->EndOfPath();
    if (AIBehaviourController* controller = behaviourController.Get()) {
        controller->PrimaryTaskDropped.Raise();
        controller->PrimaryTaskDropped.Clear();
        // The dropped task never runs its end step, so its resume handlers go with it; left in
        // the list they would stand in for the routine after every later fight.
        controller->CombatBehaviourfinished.RemoveOwnersOf(controller->DoPrimaryBehaviour);
        controller->DoPrimaryBehaviour.Clear();
    }
    c->AbortInteractionNow();
    GetTransform()->SetPosition(spawnPoint);
    if (c->currentOutfit != c->appropriateOutfit && !c->GiveOutfit(c->appropriateOutfit))
        engine::Log::Warning(
            GetGameObject()->GetName() + ": its own outfit could not be given back at the reset", "AI");
}
