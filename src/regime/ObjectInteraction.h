// Interaction target of a usable map object (chairs, beds, gym machines, desks).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "regime/UseObjectCallback.h"

class Character;

// So far the state it is used with and the characters using it; the contact handling, the
// callbacks and the allowed sides come with the regime.
class ObjectInteraction : public engine::Component {
public:
    // The class name of the character state a character runs while using the object
    // ("SittingState", "SleepingState", "UsingWeightsState", ...); "" for none.
    std::string characterStateHandler;
    // The characters running a state at the object: its occupancy. An object with one or more
    // refuses to start a state for another character.
    std::vector<engine::Ref<Character>> interactors;

    // Appends the character (nothing for none).
    void AddInteractor(Character* interactor);
    // Removes the character's first entry; nothing when it has none.
    void RemoveInteractor(Character* interactor);

    static void DescribeFields(engine::FieldTable<ObjectInteraction>& f);
};
