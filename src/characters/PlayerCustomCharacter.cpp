// Setting the player's chosen look.
#include "characters/PlayerCustomCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "frontend/GameCustomisationData.h"

// Registers the component and its fields with the engine, then at start swaps the body animator's
// controller for the one at the chosen look's index.
ENGINE_REGISTER_COMPONENT(PlayerCustomCharacter)

void PlayerCustomCharacter::DescribeFields(engine::FieldTable<PlayerCustomCharacter>& f) {
    ENGINE_FIELD(f, m_BodyAnimator);
    ENGINE_FIELD(f, m_BodyAnimationController);
    ENGINE_FIELD(f, m_BodySprite);
}

void PlayerCustomCharacter::Start() {
    engine::Animator* body = m_BodyAnimator.Get();
    const int index = GameCustomisationData::AnimationIndex;
    // The test for negatives comes before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (!body || index < 0 || index >= static_cast<int>(m_BodyAnimationController.size())) return;
    if (engine::AnimatorController* controller = m_BodyAnimationController[static_cast<size_t>(index)])
        body->SetController(controller);
}
