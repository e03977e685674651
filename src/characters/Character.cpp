// The character's state flags and animation.
#include "characters/Character.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

ENGINE_REGISTER_COMPONENT(Character)

void Character::SetIsUsingDoor(bool b) {
    if (b) {
        ++isUsingDoor;
    } else if (isUsingDoor > 0) {
        --isUsingDoor;
    }
}

bool Character::IsCharacterStandingOnSomething(bool /*checkEncroachment*/) const {
    return isStandingOnSomethingCount > 0;
}

void Character::SetAnimation(const std::string& path) {
    if (path.empty()) return;
    animationPath = path;
    engine::AnimatorController* controller = engine::Resources::Load<engine::AnimatorController>(path);
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (controller && animator) animator->SetController(controller);
}
