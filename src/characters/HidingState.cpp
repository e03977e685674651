// Getting into a hiding place and out again.
#include "characters/HidingState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"

// Glides the character into a hiding place, keeps it flagged as hidden while it stays there and
// glides it out again. Install sets the step and its updateFunc together, and each step installs
// the next once its glide is done or the exit is asked for. Walk and RequestEndInteraction move
// nothing themselves: they raise bExit, which Update_Hiding acts on. Collisions stay off from
// entering until the glide out ends or the interaction is aborted.
void HidingState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    SetOwnersCollisionEnabled(false);
    bExit = false;
    // Half a tile lower, inside the place.
    characterInteractingPos.y -= 0.5f;
    theOwner->autoClearInteractionHandler = true;
    TransitionCharacterToInteractionTarget();
    Install(Step::TakingSeat);
}

void HidingState::LeaveMainState() {
    UpdateCharacterHidingState(false);
    BaseCharacterState::LeaveMainState();
}

engine::Vector2 HidingState::Walk(engine::Vector2 movement) {
    // Both sides are squared, which saves a square root. Input this small has no usable direction
    // to normalise.
    if (m_Step != Step::Hiding || movement.SqrMagnitude() <= engine::Mathf::Epsilon * engine::Mathf::Epsilon)
        return engine::Vector2::zero();
    engine::Vector2 exit;
    // When the way is blocked bExit stays as it was, so the character remains hidden.
    if (CanExitInteractionObject(movement.Normalized(), exit)) {
        SetExitTile(exit);
        bExit = true;
    }
    return engine::Vector2::zero();
}

void HidingState::RequestEndInteraction() {
    // Read only by Update_Hiding: a request made during the glide in is kept and carried out on
    // the first hiding step.
    bExit = true;
}

void HidingState::AbortInteractionNow() {
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    if (Character* c = owner.Get()) {
        if (CharacterStats* stats = c->stats.Get()) stats->restingModifier = StatModifierEnum::None;
    }
    UpdateCharacterHidingState(false);
}

void HidingState::UpdateCharacterHidingState(bool bHiding) {
    if (Character* c = owner.Get()) c->SetIsHiding(bHiding);
}

void HidingState::Update_TakingSeat() {
    if (!CharacterTransitionDone()) return;
    UpdateCharacterHidingState(true);
    Install(Step::Hiding);
}

void HidingState::Update_Hiding() {
    if (!bExit) return;
    TransitionCharacterFromInteractionTarget();
    Install(Step::StandingUp);
    UpdateCharacterHidingState(false);
}

void HidingState::Update_StandingUp() {
    if (!CharacterTransitionDone()) return;
    Install(Step::None);
    // Collisions are back on before the character is handed back.
    SetOwnersCollisionEnabled(true);
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

void HidingState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::TakingSeat:
            updateFunc = [this] { Update_TakingSeat(); };
            break;
        case Step::Hiding:
            updateFunc = [this] { Update_Hiding(); };
            break;
        case Step::StandingUp:
            updateFunc = [this] { Update_StandingUp(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(HidingState)
