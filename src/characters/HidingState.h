// The character state of hiding in a hiding place (a laundry cart).
#pragma once

#include "characters/BaseCharacterState.h"

// Steps: taking seat (the glide onto the place, half a tile below its position, then hidden),
// hiding (until asked to end or walked off), standing up (the glide off, not hidden, then the state
// finishes). The character is flagged hidden from the glide's arrival until the glide off starts.
class HidingState : public BaseCharacterState {
public:
    enum class Step { None, TakingSeat, Hiding, StandingUp };

    // The exit flag.
    bool bExit = false;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // Hiding off, then the base's hard stop.
    void LeaveMainState() override;
    // Only while hiding: a free tile in the walk direction becomes the exit and sets the exit flag.
    // The walk itself is always zero.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    // Broken off where it is: no step, colliders on, resting None, not hidden.
    void AbortInteractionNow() override;

    // Passes the flag to the owner's character (nothing without one).
    void UpdateCharacterHidingState(bool bHiding);

private:
    void Update_TakingSeat();
    void Update_Hiding();
    void Update_StandingUp();
    void Install(Step step);

    Step m_Step = Step::None;
};
