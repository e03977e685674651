// Furniture a character can climb onto: so far the register of who stands on it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Character;

// Climbing on and off, the per-step collision handling of the characters on top and the
// encroachment test come with the regime's furniture; this keeps who was put on the object.
class ClimbableObject : public engine::Component {
public:
    // Registers the character as standing on the object (once; a null character is ignored).
    // movingOnTopAutomatically: the character was put there by the game (a floor change), not by
    // climbing.
    void SetCharacterAsOnMe(Character* character, bool movingOnTopAutomatically);
    // The character stands on this object.
    bool IsCharacterOnMe(const Character* character) const;

    // Characters on the object, in the order they got on.
    std::vector<engine::Ref<Character>> m_CharactersOnMe;
};
