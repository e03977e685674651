// Interaction target of a usable map object (chairs, beds, gym machines, desks).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "regime/UseObjectCallback.h"

class Character;

// Hands a character touching the object from an allowed side the states to run and the callbacks
// to call, and keeps the characters using the object.
class ObjectInteraction : public engine::Component {
public:
    // Flags of the sides a character may take the object's handlers from.
    enum class InteractableSides : int {
        None = 0,
        Above = 1,
        Below = 2,
        Left = 4,
        Right = 8,
        StandingOnSomething = 16,
        AllCompassDirections = 15,
        All = 31,
    };

    // The class name of the character state a character runs while using the object
    // ("SittingState", "SleepingState", "UsingWeightsState", ...); "" for none.
    std::string characterStateHandler;
    // The same for the alternative interaction.
    std::string characterAltStateHandler;
    UseObjectCallback interactCallback;
    UseObjectCallback altInteractCallback;
    // Run once with the character when its handlers for this object are cleared.
    UseObjectCallback altInteractClearedCallback;
    // Run when the character uses its selected item on the object.
    UseObjectCallback useCallback;
    // Text key of the progress bar while a reading state runs here.
    std::string interactingText;
    // The characters running a state at the object: its occupancy. An object with one or more
    // refuses to start a state for another character.
    std::vector<engine::Ref<Character>> interactors;
    InteractableSides m_SidesThatCanBeInteractedWith = InteractableSides::AllCompassDirections;

    // Appends the character (nothing for none).
    void AddInteractor(Character* interactor);
    // Removes the character's first entry; nothing when it has none.
    void RemoveInteractor(Character* interactor);
    void SetInteractableSides(InteractableSides sides) { m_SidesThatCanBeInteractedWith = sides; }
    InteractableSides GetInteractableSides() const { return m_SidesThatCanBeInteractedWith; }
    // Whether the character may take the handlers where it stands. Without StandingOnSomething a
    // character standing on something is refused; all four compass sides skip the position test;
    // otherwise a side whose flag is missing refuses a character more than 0.5 beyond it.
    bool IsCollidingObjectAtCorrectSide(const Character* collidingCharacter) const;

    // Contact with another object's collider (solid or trigger).
    void ContactBegin(engine::GameObject* other);
    void ContactStay(engine::GameObject* other);
    void ContactEnd(engine::GameObject* other);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ObjectInteraction>& f);

private:
    void Offer(Character* character);
};
