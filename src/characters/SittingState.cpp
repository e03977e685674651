// Sitting down on a chair and standing up again.
#include "characters/SittingState.h"

#include "characters/ChairOrientation.h"
#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"
#include "engine/core/GameObject.h"

namespace {
// Takes a character through a glide onto a chair, the sitting itself and a glide off, with one
// update function installed per step. Collision is off from entry until the standing-up glide ends
// or the sitting is aborted, and the resting modifier is set only while seated. Walk and
// RequestEndInteraction just raise the exit flag, which Update_Sitting alone acts on. The chair is
// looked up afresh from the owner's interaction target whenever its orientation is needed.
const ChairOrientation* OrientationOf(const Character* c) {
    const engine::GameObject* chair = c ? c->interactionTarget.Get() : nullptr;
    return chair ? chair->GetComponent<ChairOrientation>() : nullptr;
}
}  // namespace

void SittingState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    SetOwnersCollisionEnabled(false);
    bExit = false;
    // Must come before the glide starts. A seat at (10, 4) with an offset of (0, 0.5) becomes (10,
    // 4.5).
    if (const ChairOrientation* o = OrientationOf(theOwner)) {
        characterInteractingPos.x += o->m_vInteractionPosOffset.x;
        characterInteractingPos.y += o->m_vInteractionPosOffset.y;
    }
    theOwner->autoClearInteractionHandler = true;
    TransitionCharacterToInteractionTarget();
    Install(Step::TakingSeat);
}

void SittingState::GetInteractLabel(std::string& contextLabel, std::string& contextIcon) {
    contextLabel = "Text.SitDown";
    contextIcon = "chair";
}

bool SittingState::GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon) {
    contextLabel = "Text.UI.TouchContext.MoveInmate";
    contextIcon = "Context_Push";
    return true;
}

engine::Vector2 SittingState::Walk(engine::Vector2 movement) {
    // Comparing squares avoids a root, and tiny input is dropped before it would be normalised.
    if (m_Step != Step::Sitting || movement.SqrMagnitude() <= engine::Mathf::Epsilon * engine::Mathf::Epsilon)
        return engine::Vector2::zero();
    engine::Vector2 exit;
    // When the tile is blocked the flag stays down and the sitter remains seated.
    if (CanExitInteractionObject(movement.Normalized(), exit)) {
        SetExitTile(exit);
        bExit = true;
    }
    return engine::Vector2::zero();
}

void SittingState::RequestEndInteraction() {
    // A request made during the glide onto the chair is kept: the seat is still taken, then the
    // first sitting update stands the character up.
    bExit = true;
}

void SittingState::AbortInteractionNow() {
    // Unlike the normal way out, this starts no glide and does not call StateHandlerFinished.
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    SetModifier(false);
}

void SittingState::Update_TakingSeat() {
    if (!CharacterTransitionDone()) return;
    Character* c = owner.Get();
    if (!c) return;
    const ChairOrientation* o = OrientationOf(c);
    c->FaceDirection(o ? o->SittingDirection : Character::eDirection::Down);
    SetModifier(true);
    Install(Step::Sitting);
}

void SittingState::Update_Sitting() {
    if (!bExit) return;
    TransitionCharacterFromInteractionTarget();
    SetModifier(false);
    Install(Step::StandingUp);
}

void SittingState::Update_StandingUp() {
    if (!CharacterTransitionDone()) return;
    Install(Step::None);
    // Collision goes back on before finishing, while the state still has its owner to act on.
    SetOwnersCollisionEnabled(true);
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

void SittingState::SetModifier(bool sitting) {
    Character* c = owner.Get();
    CharacterStats* stats = c ? c->stats.Get() : nullptr;
    if (!stats) return;
    if (!sitting) {
        stats->restingModifier = StatModifierEnum::None;
    } else {
        // Food is checked once, on taking the seat; picking it up or finishing it later does not
        // change the modifier here.
        stats->restingModifier = c->HasFood() ? StatModifierEnum::Eating : StatModifierEnum::Sitting;
    }
}

void SittingState::Install(Step step) {
    // The step and its update function change together, so set m_Step only through here.
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::TakingSeat:
            updateFunc = [this] { Update_TakingSeat(); };
            break;
        case Step::Sitting:
            updateFunc = [this] { Update_Sitting(); };
            break;
        case Step::StandingUp:
            updateFunc = [this] { Update_StandingUp(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(SittingState)
