// Component of every person of the level: so far the state flags the rest of the game reads.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The identity, stats, combat, inventory, interaction states, walking and records of a person
// come with the characters subsystem; these flags are the ones already read elsewhere (the save
// system's safe-to-save test). They change only through the character's own operations.
class Character : public engine::Component {
public:
    // Also the animator's integer "Direction".
    enum class eDirection : int32_t { Down = 0, Left = 1, Up = 2, Right = 3 };

    // The way the character looks; the walking code turns it (the map tiles read the player's).
    eDirection facingDirection = eDirection::Down;
    bool isKnockedOut = false;
    bool isBound = false;
    bool isAsleep = false;
    bool isCarryingObject = false;
    // Steps onto objects minus steps off them; above 0 while standing on something.
    int isStandingOnSomethingCount = 0;
    // Doors being used; above 0 while using one.
    int isUsingDoor = 0;

    // True adds one door use, false takes one away (never below 0).
    void SetIsUsingDoor(bool b);
    bool GetIsUsingDoor() const { return isUsingDoor > 0; }
    // Standing on an object (the encroachment test comes with climbing).
    bool IsCharacterStandingOnSomething(bool checkEncroachment = false) const;
    // An interaction state is running and has a current step. No interaction states exist yet,
    // so this is false.
    bool isInteracting() const { return false; }

    // ---- What the floor changes use.
    // Drops every handler of the class-wide item-given event (none exist before items are given).
    static void ClearItemGivenEventCallback() {}
    // Ends the interaction with the target (any interaction for null). No interaction states
    // exist yet, so there is nothing to end.
    void ClearObjectInteractionHandler(engine::GameObject* target);
    // A ray from the character along its facing direction into VedudevedaPhysics2D's shared hit
    // buffer; the hit count. Standing on an object the length becomes 0.001; the ray starts one
    // unit higher (y + 1) when the floor above the player's floor is peekable.
    int CastRayInFacingDirection(float length, uint32_t layerMask) const;
    // Counts a step onto (true) or off (false) an object; the count never goes below 0. With
    // peekAbove the first step on lets the player look into the floor above
    // (GameWorldManager::PeekAbove) and the last step off ends it (DonePeeking).
    void SetCharacterStandingOnSomething(bool onSomething, bool peekAbove);
};
