// Component of every person of the level: so far its identity, animation and the state flags others read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Stats, combat, inventory, interaction states, walking and records come with the characters
// subsystem. The identity is set by the map spawner; the flags are the ones already read
// elsewhere (the save system's safe-to-save test) and change only through the character's own
// operations.
class Character : public engine::Component {
public:
    // Also the animator's integer "Direction".
    enum class eDirection : int32_t { Down = 0, Left = 1, Up = 2, Right = 3 };

    // The stable id within the map ("Warden", "Medic", an inmate id). Unset is not the same as
    // empty: an unset id is registered nowhere, an empty one is.
    std::optional<std::string> characterID;
    std::string characterName;
    // Joins the player's team at start.
    bool isTeamMate = false;
    // Resource path of the body's animator controller in use.
    std::string animationPath;
    // Resource path of a template whose animator's controller replaces the body's; "" for none.
    std::string customBodyAnimator;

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
    // Remembers the path and makes the controller loaded from it the controller of the
    // character's animator; nothing for "", and a path that loads nothing leaves the controller
    // (the path is still remembered).
    void SetAnimation(const std::string& path);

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
