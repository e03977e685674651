// Component of every person of the level: so far the state flags the rest of the game reads.
#pragma once

#include <cstdint>

#include <string>

#include "engine/core/Component.h"

// The identity, stats, combat, inventory, interaction states, walking and records of a person
// come with the characters subsystem; these flags are the ones already read elsewhere (the save
// system's safe-to-save test). They change only through the character's own operations.
class Character : public engine::Component {
public:
    // The name shown for the person (set while the map spawns characters).
    std::string characterName;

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
};
