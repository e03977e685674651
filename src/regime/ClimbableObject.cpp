// Who stands on a piece of climbable furniture.
#include "regime/ClimbableObject.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ClimbableObject)

void ClimbableObject::SetCharacterAsOnMe(Character* character, bool /*movingOnTopAutomatically*/) {
    if (!character || IsCharacterOnMe(character)) return;
    m_CharactersOnMe.emplace_back(character);
}

bool ClimbableObject::IsCharacterOnMe(const Character* character) const {
    for (const auto& c : m_CharactersOnMe) {
        if (character && c.Get() == character) return true;
    }
    return false;
}
