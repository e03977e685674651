// The player's body look: the animator controller of the look chosen in the customisation.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

// At start the body animator takes m_BodyAnimationController[GameCustomisationData::AnimationIndex];
// an index outside the list leaves it as it is.
class PlayerCustomCharacter : public engine::Component {
public:
    engine::Ref<engine::Animator> m_BodyAnimator;
    // One per selectable look, in look order.
    std::vector<engine::AnimatorController*> m_BodyAnimationController;
    // The looks' sprite names; not read here.
    std::vector<std::string> m_BodySprite;

    void Start() override;

    static void DescribeFields(engine::FieldTable<PlayerCustomCharacter>& f);
};
