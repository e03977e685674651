// The character's state flags.
#include "characters/Character.h"

#include "engine/core/ComponentRegistry.h"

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
