// Base of the states that take a character over while it uses an object (a chair, a bed, a machine).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Character;

// A state is a component on the acting character's own object and a small machine of steps:
// the current step runs once a frame; a step moves the machine on by installing the next step
// and stops it by installing none. The character adds the state by class name when an object
// offers it (CharacterStateRegistry) and runs it from EnterMainState until a step calls
// Character::StateHandlerFinished.
//
// Shared pattern of the states: on entry switch the owner's solid colliders off, set
// owner->autoClearInteractionHandler, glide on (TransitionCharacterToInteractionTarget) and wait
// for CharacterTransitionDone; Walk picks the exit side (CanExitInteractionObject) and returns
// zero; on the way out glide off, wait, switch the colliders back on and call
// owner->StateHandlerFinished(). The base LeaveMainState does not restore colliders: a state that
// can be stopped mid-way does that in its own LeaveMainState or AbortInteractionNow.
class BaseCharacterState : public engine::Component {
public:
    using UpdateState = std::function<void()>;

    // The current step; empty when the machine is stopped.
    UpdateState updateFunc;
    // The character running the state; set on entry, cleared on leaving.
    engine::Ref<Character> owner;
    // Where the character stands off the object: the start of the glide on, the end of the glide off.
    engine::Vector3 characterExitPos;
    // Where the character is while using the object: the target's position unless a state offsets it.
    engine::Vector3 characterInteractingPos;
    // Seconds of one glide, whatever the distance; 0 or less arrives at once.
    float transitionTime = 0.3f;
    // Along the glide: 0 at the exit position, 1 at the interacting position.
    float progress = 0.0f;
    // The glide runs from the object back to the exit position.
    bool bTransitionBack = false;

    // A step is set.
    bool isRunning() const { return static_cast<bool>(updateFunc); }

    // ---------------------------------------------------------------- the slots the character calls
    // Marks the owner as entering, enables the state, takes the owner and the target's position.
    virtual void EnterMainState(Character* theOwner);
    // The hard stop: clears the entering mark, the step and the owner, disables the state.
    virtual void LeaveMainState();
    virtual bool UseObject(bool simulate);
    // The context-button texts; the base leaves the outputs as they are.
    virtual void GetInteractLabel(std::string& contextLabel, std::string& contextIcon);
    virtual void GetAltInteractLabel(std::string& label, std::string& icon);
    // False, outputs unchanged.
    virtual bool GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon);
    // Asked every time the character would move while the state runs; the result replaces the
    // movement. The base lets it through.
    virtual engine::Vector2 Walk(engine::Vector2 movement);
    virtual void RequestEndInteraction();
    virtual void AbortInteractionNow();
    // True when no step is set.
    virtual bool CanInteract();
    virtual bool CanAltInteract();

    // ---------------------------------------------------------------- for the states
    // Glide on: from the owner's current position (which becomes characterExitPos).
    void TransitionCharacterToInteractionTarget();
    // Glide off to characterExitPos; the owner turns to face it.
    void TransitionCharacterFromInteractionTarget();
    // Advances the running glide by this frame's time and places the owner; true on arrival.
    bool CharacterTransitionDone();
    // Whether the owner can step off the target on the side that normalizedDirection points to:
    // the tile just past the target's box collider on that side, reached by a ray from the target
    // that meets no solid collider but the target's and the owner's. The dominant axis is x only
    // when |x| > |y|. exitLocation is that tile's centre, or (0, 0) when the side is not free;
    // anything missing (owner, target, box collider, world, tile, floor) answers false.
    bool CanExitInteractionObject(engine::Vector2 normalizedDirection, engine::Vector2& exitLocation);
    // The first free side of left, right, up, down (z 0); (0, 0, 0) when none is free, which
    // callers take as "none".
    engine::Vector3 GetPossibleExitLocation();
    // characterExitPos becomes the tile centre exit, at the height the owner stood at when it got
    // on: off a chair or a bed it stands among the others of its floor again (a fight measures
    // its distance in 3D, and one a floor's depth apart is dropped at once).
    void SetExitTile(engine::Vector2 exit) { characterExitPos = {exit.x, exit.y, characterExitPos.z}; }
    // Every non-trigger 2D collider on the owner's object and its children; nothing without owner.
    void SetOwnersCollisionEnabled(bool bEnabled);

    void Update() override;
};
