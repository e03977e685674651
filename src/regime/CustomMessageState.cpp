// Reading a notice.
#include "regime/CustomMessageState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"

// Holds the reader in place with an empty step and a zero walk until CloseMessage tells the owner
// that the state has finished.
void CustomMessageState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    theOwner->autoClearInteractionHandler = true;
    updateFunc = [] {};
}

engine::Vector2 CustomMessageState::Walk(engine::Vector2 /*movement*/) {
    return engine::Vector2::zero();
}

void CustomMessageState::CloseMessage() {
    // The step is dropped first, so it is already gone when the owner handles the finish.
    updateFunc = nullptr;
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

CELLBREAK_REGISTER_STATE(CustomMessageState)
