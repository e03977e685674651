// Base of the states that take a character over while it uses an object (a chair, a bed, a machine).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Character;

// A state is a component on the acting character's own object and a small machine of steps:
// the current step runs once a frame; a step moves the machine on by installing the next step
// and stops it by installing none. Entering, leaving and the glides come with the states.
class BaseCharacterState : public engine::Component {
public:
    using UpdateState = std::function<void()>;

    // The current step; empty when the machine is stopped.
    UpdateState updateFunc;
    // The character running the state; set on entry, cleared on leaving.
    engine::Ref<Character> owner;

    // A step is set.
    bool isRunning() const { return static_cast<bool>(updateFunc); }

    // Asked every time the character would move while the state runs; the result replaces the
    // movement. The base lets it through.
    virtual engine::Vector2 Walk(engine::Vector2 movement) { return movement; }
    virtual bool CanInteract() { return !isRunning(); }
    virtual bool CanAltInteract() { return !isRunning(); }

    void Update() override {
        if (updateFunc) updateFunc();
    }
};
